/*
 * Starts the gargle when the cup touches the mouth and the teeth are clean. Both trigger events
 * lead to CupAtMouth, which checks the cup and the state, starts CrocoBody::Ugai and tips the cup;
 * CrocoBody calls ResetCup when the gargle is over.
 */
#include "cards/Croco/CrocoMouth.h"

#include "cards/Croco/CrocoBody.h"
#include "cards/Croco/CrocoMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(CrocoMouth)

void CrocoMouth::Describe(engine::TypeBuilder<CrocoMouth>& type)
{
    type.Field("cup", &CrocoMouth::cup)
        .Field("ratio", &CrocoMouth::ratio)
        .Operation("RotateCup", &CrocoMouth::RotateCup)
        .Operation("ResetCup", &CrocoMouth::ResetCup);
}

CrocoBody* CrocoMouth::body()
{
    if (!_body)
        _body = engine::FindObjectOfType<CrocoBody>();
    return _body.Get();
}

CrocoMain* CrocoMouth::main()
{
    if (!_main)
        _main = engine::FindObjectOfType<CrocoMain>();
    return _main.Get();
}

void CrocoMouth::CupAtMouth(engine::Collider2D& other)
{
    if (!cup || &other.GetGameObject() != cup.Get())
        return;
    CrocoMain* game = main();
    // Contact is reported repeatedly, but Ugai moves the state on, so one round starts one gargle.
    if (!game || game->state != CrocoState::WashAllVirus)
        return;
    if (CrocoBody* croco = body())
        croco->Ugai();
    RotateCup();
}

void CrocoMouth::PlayCup(const char* sequence)
{
    // A missing cup or player is passed over silently.
    if (auto* player = cup ? cup->GetComponent<SequencialObjectController>() : nullptr)
        player->PlaySequence(sequence);
}

void CrocoMouth::RotateCup()
{
    PlayCup("play");
}

void CrocoMouth::ResetCup()
{
    PlayCup("wait");
}
