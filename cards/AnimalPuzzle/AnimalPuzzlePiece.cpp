/*
 * Takes a puzzle piece from loose to locked. Update waits for the snap component to pull a
 * released piece, strengthens the pull and, once the snap is complete, starts Finish, which plays
 * the sound and sets finished after a short delay. AnimalPuzzleSet lays pieces out through PlaceAt
 * and Setup, and polls finished.
 */
#include "cards/AnimalPuzzle/AnimalPuzzlePiece.h"

#include "cards/AnimalPuzzle/AnimalPuzzleSet.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(AnimalPuzzlePiece)

void AnimalPuzzlePiece::Describe(engine::TypeBuilder<AnimalPuzzlePiece>& type)
{
    type.Field("isFinishing", &AnimalPuzzlePiece::isFinishing)
        .Field("finished", &AnimalPuzzlePiece::finished)
        .Field("defSnapRange", &AnimalPuzzlePiece::defSnapRange)
        .Field("hamaruSE", &AnimalPuzzlePiece::hamaruSE)
        .Field("sortingOrder", &AnimalPuzzlePiece::sortingOrder)
        .Operation("Setup", &AnimalPuzzlePiece::Setup)
        .Operation("SetSortingOrder", &AnimalPuzzlePiece::SetSortingOrder)
        .Operation(FINISH_ROUTINE, &AnimalPuzzlePiece::Finish);
}

void AnimalPuzzlePiece::Awake()
{
    vyxps = GetComponent<VyxPositionSnap>();
    rBody = GetRigidbody2D();
    puzzleSet = GetComponentInParent<AnimalPuzzleSet>();
    // Taken once from the component, because Update later widens snapAreaRad to 100 and Setup
    // needs the original value to restore.
    if (const VyxPositionSnap* snap = vyxps.Get())
        defSnapRange = snap->snapAreaRad;
    // Must be read before the first Setup, which overwrites the sprite's order with LOOSE_ORDER.
    sortingOrder = GetSortingOrder();
}

void AnimalPuzzlePiece::Setup()
{
    SetIsEnabled(true);
    isFinishing = false;
    finished = false;
    StopRoutine(FINISH_ROUTINE); // a lock-in cut short must not mark the new layout finished
    if (VyxPositionSnap* snap = vyxps.Get())
    {
        snap->isSnapping = false;
        snap->hasSnapped = false;
        snap->snapAreaRad = defSnapRange;
    }
    if (engine::Rigidbody2D* body = rBody.Get())
        body->SetDrag(LOOSE_DRAG);
    SetSortingOrder(LOOSE_ORDER);
}

void AnimalPuzzlePiece::SetSortingOrder(int order)
{
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer())
        sprite->sortingOrder = order;
}

int AnimalPuzzlePiece::GetSortingOrder() const
{
    const engine::SpriteRenderer* sprite = GetSpriteRenderer();
    return sprite ? sprite->sortingOrder : 0;
}

void AnimalPuzzlePiece::PlaceAt(glm::vec3 position)
{
    GetTransform().SetPosition(position);
    if (engine::Rigidbody2D* body = rBody.Get())
    {
        body->SetPosition(glm::vec2(position));
        // Stops leftover motion from carrying the piece off its new place.
        body->SetVelocity(glm::vec2(0.0f));
    }
}

void AnimalPuzzlePiece::OnTouchBegan(engine::PointerEventData&)
{
    // Stays at 50 after release, as OnTouchEnd does nothing, until Finish or Setup sets another
    // order.
    SetSortingOrder(HELD_ORDER);
}

void AnimalPuzzlePiece::OnTouchEnd(engine::PointerEventData&) {}

void AnimalPuzzlePiece::Update()
{
    VyxPositionSnap* snap = vyxps.Get();
    if (!snap || !snap->isSnapping || IsGrabbed())
        return;
    snap->snapAreaRad = PULLED_SNAP_RANGE;
    if (engine::Rigidbody2D* body = rBody.Get())
        body->SetDrag(PULLED_DRAG);
    SetIsEnabled(false);
    // The snap flags can stay set over many frames, so isFinishing keeps the sound and delay from
    // starting twice.
    if (snap->hasSnapped && !isFinishing)
    {
        isFinishing = true;
        StartRoutine(FINISH_ROUTINE);
    }
}

engine::Routine AnimalPuzzlePiece::Finish()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(hamaruSE);
    SetSortingOrder(sortingOrder);
    GetTransform().SetLocalScale(glm::vec3(LOCKED_SCALE));
    // Holding finished back for 0.3 seconds keeps the set from hiding the pieces the instant the
    // last one clicks in.
    co_await engine::WaitSeconds{LOCK_SECONDS};
    finished = true;
}
