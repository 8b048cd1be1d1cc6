/*
 * Holds the state changes that both editions' pieces share, as static functions working on the
 * piece passed in. Loosen undoes the snap settings that Pull makes, and Lock follows once the
 * piece has snapped. The snap, body and sprite may each be missing where a pointer is tested, and
 * that part of the step is then skipped.
 */
#include "cards/Puzzle/PuzzlePieceSteps.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxBase.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/vec3.hpp>

void PuzzlePieceSteps::Loosen(VyxBase& piece, VyxPositionSnap* snap, engine::Rigidbody2D* body, float snapRange)
{
    if (snap)
    {
        snap->isSnapping = false;
        snap->hasSnapped = false;
        snap->snapAreaRad = snapRange;
    }
    if (body)
        body->SetDrag(LOOSE_DRAG);
    SetSortingOrder(piece, LOOSE_ORDER);
}

void PuzzlePieceSteps::Pull(VyxBase& piece, VyxPositionSnap& snap, engine::Rigidbody2D* body)
{
    // Widened from the caller's radius, for example 2 to 100, until Loosen sets it back.
    snap.snapAreaRad = PULLED_SNAP_RANGE;
    if (body)
        body->SetDrag(PULLED_DRAG);
    piece.SetIsEnabled(false);
}

void PuzzlePieceSteps::Lock(VyxBase& piece, const std::shared_ptr<engine::AudioClip>& clip, std::optional<int> order)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    if (order)
        SetSortingOrder(piece, *order);
    // Sets the scale outright instead of multiplying it, so locking twice still gives 0.95.
    piece.GetTransform().SetLocalScale(glm::vec3(LOCKED_SCALE));
}

void PuzzlePieceSteps::SetSortingOrder(VyxBase& piece, int order)
{
    if (engine::SpriteRenderer* sprite = piece.GetSpriteRenderer())
        sprite->sortingOrder = order;
}

int PuzzlePieceSteps::GetSortingOrder(const VyxBase& piece)
{
    const engine::SpriteRenderer* sprite = piece.GetSpriteRenderer();
    // A piece without a sprite counts as 0, below LOOSE_ORDER.
    return sprite ? sprite->sortingOrder : 0;
}
