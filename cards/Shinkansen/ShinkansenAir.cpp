/*
 * Keeps the air level with the normal train and picks its sequence from two states held elsewhere:
 * running from ShinkansenMain, appearance from ShinkansenBody. Update() follows the height each
 * frame, while the sequence is chosen again only when a listener call or Animation() asks for it.
 */
#include "cards/Shinkansen/ShinkansenAir.h"

#include "cards/Shinkansen/ShinkansenBody.h"
#include "cards/Shinkansen/ShinkansenMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ShinkansenAir)

void ShinkansenAir::Describe(engine::TypeBuilder<ShinkansenAir>& type)
{
    type.Operation("Animation", &ShinkansenAir::Animation);
}

void ShinkansenAir::Update()
{
    if (const ShinkansenBody* train = body())
        KeepToHeight(GetTransform(), train->GetTransform());
}

void ShinkansenAir::Animation()
{
    ShinkansenMain* card = main();
    const ShinkansenBody* train = body();
    SequencialObjectController* player = Player();
    // With any of the three missing, the player is left on whatever it was showing.
    if (!card || !train || !player)
        return;
    Stream(*player, card->curState(), train->appearanceState());
}

// The argument is ignored: streaming depends on both states, so Animation() reads the two afresh
// whichever one changed.
void ShinkansenAir::OnChangeState(ShinkansenState)
{
    Animation();
}

void ShinkansenAir::OnChangeAppearanceState(ShinkansenAppearanceState)
{
    Animation();
}

SequencialObjectController* ShinkansenAir::Player()
{
    return ShinkansenAirSteps::Player(*this, _player, _playerWarned);
}

// Searches the scene until a card is found, then reuses it; the search is repeated if the
// reference goes empty. body() works the same way.
ShinkansenMain* ShinkansenAir::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ShinkansenMain>());
    return _main.Get();
}

ShinkansenBody* ShinkansenAir::body()
{
    if (!_body)
        _body.Reset(engine::FindObjectOfType<ShinkansenBody>());
    return _body.Get();
}
