/*
 * Switches a piece's look, body and drawing order as it is pressed, let go, fitted and reset.
 * Touches arrive at OnTouchBegan and OnTouchEnd; the first also raises the piece through the
 * SorterMain it looks up. FitInHole freezes and disables the piece, and Initialize reverses that
 * and returns it to the place Start recorded. The component lookups are kept once found and
 * repeated while they find nothing.
 */
#include "cards/Sorter/SorterPiece.h"

#include "cards/Sorter/SorterMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

ENGINE_DEFINE_TYPE(SorterPiece)

void SorterPiece::Describe(engine::TypeBuilder<SorterPiece>& type)
{
    type.Field("DefPos", &SorterPiece::DefPos)
        .Field("FitSE", &SorterPiece::FitSE)
        .Field("queue", &SorterPiece::queue)
        .Operation("Initialize", &SorterPiece::Initialize)
        .Operation("Clear", &SorterPiece::Clear);
}

ActiveObjectSelector* SorterPiece::aos()
{
    if (!_aos)
        _aos.Reset(GetComponent<ActiveObjectSelector>());
    return _aos.Get();
}

// The player sits on the clear look's own object, not on the piece. Index 3 needs at least four
// looks, so a selector with three gives null and Clear then plays no sequence.
SequencialObjectController* SorterPiece::soc()
{
    if (!_soc)
    {
        ActiveObjectSelector* looks = aos();
        const bool hasClear = looks && static_cast<int>(looks->objArray.size()) > CLEAR_LOOK;
        engine::GameObject* clear = hasClear ? looks->objArray[CLEAR_LOOK].Get() : nullptr;
        _soc.Reset(clear ? clear->GetComponent<SequencialObjectController>() : nullptr);
    }
    return _soc.Get();
}

SorterMain* SorterPiece::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<SorterMain>());
    return _main.Get();
}

void SorterPiece::Start()
{
    DefPos = GetTransform().Position();
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer())
        renderer->GetMaterial().renderQueue = queue;
}

void SorterPiece::Look(int index)
{
    if (ActiveObjectSelector* looks = aos())
        looks->SelectObjectByIndex(index);
}

void SorterPiece::OnTouchBegan(engine::PointerEventData&)
{
    Look(HELD_LOOK);
    RaiseOrder();
}

void SorterPiece::OnTouchEnd(engine::PointerEventData&)
{
    Look(REST_LOOK);
}

void SorterPiece::RaiseOrder()
{
    // The raised order has to be set before NormalizePieceOrder, which numbers the pieces by the
    // orders it finds. With eight pieces the pressed one takes 9 and is then renumbered to 8, so
    // orders don't climb with each press.
    SorterMain* card = main();
    if (auto* group = GetComponent<engine::SortingGroup>())
        group->sortingOrder = card ? card->RaisedOrder() : SorterMain::RAISED_ORDER;
    engine::Transform& t = GetTransform();
    const glm::vec3 at = t.Position();
    t.SetPosition(glm::vec3(at.x, at.y, 0.0f));
    if (card)
        card->NormalizePieceOrder();
}

void SorterPiece::FitInHole()
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        // Clearing the velocity keeps the piece from carrying its speed into the kinematic state.
        body->SetVelocity(glm::vec2(0.0f));
        body->SetIsKinematic(true);
    }
    if (AudioManager* audio = AudioManager::Instance(); audio && !FitSE.empty())
        audio->PlaySE(FitSE);
    Look(FITTED_LOOK);
    SetIsEnabled(false);
}

// Needs Start to have run, since DefPos holds the starting place only from then on. The drawing
// order is left as the last press made it.
void SorterPiece::Initialize()
{
    GetTransform().SetPosition(DefPos);
    Look(REST_LOOK);
    SetIsEnabled(true);
    if (auto* drag = GetComponent<VyxDragable>())
        drag->SetEnabled(true);
    if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        body->SetIsKinematic(false);
        body->SetVelocity(glm::vec2(0.0f));
    }
}

void SorterPiece::Clear()
{
    // The look comes first because the sequence player belongs to the object that this selects.
    Look(CLEAR_LOOK);
    if (SequencialObjectController* player = soc())
        player->PlaySequence(CLEAR_SEQUENCE);
}
