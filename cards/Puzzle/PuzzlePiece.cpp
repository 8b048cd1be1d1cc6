/*
 * Takes a piece from loose to locked. Setup loosens it, a touch raises it above the others, and
 * Update pulls it in once it is released and its snap component reports snapping. When the snap is
 * complete, FinishCoroutine locks the piece and, after a short wait, marks it finished.
 */
#include "cards/Puzzle/PuzzlePiece.h"

#include "cards/Puzzle/PuzzleSet.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <optional>

ENGINE_DEFINE_TYPE(PuzzlePiece)

void PuzzlePiece::Describe(engine::TypeBuilder<PuzzlePiece>& type)
{
    type.Field("hamaruSE", &PuzzlePiece::hamaruSE)
        .Field("isFinishing", &PuzzlePiece::isFinishing)
        .Field("finished", &PuzzlePiece::finished)
        .Operation("Setup", &PuzzlePiece::Setup);
}

void PuzzlePiece::Awake()
{
    tsps = GetComponent<VyxPositionSnap>();
    rBody = GetRigidbody2D();
    puzzleSet = GetComponentInParent<PuzzleSet>();
    // Remembered before any pull, because Pull overwrites the radius and Setup needs the original
    // to restore it.
    if (tsps)
        defSnapRange = tsps->snapAreaRad;
}

void PuzzlePiece::Setup()
{
    SetIsEnabled(true);
    isFinishing = false;
    finished = false;
    // A lock still waiting from the previous round would otherwise set finished on the piece that
    // has just been loosened.
    StopRoutine(LOCK_ROUTINE);
    Loosen(*this, tsps.Get(), rBody.Get(), defSnapRange);
}

void PuzzlePiece::SetSortingOrder(int order)
{
    PuzzlePieceSteps::SetSortingOrder(*this, order);
}

int PuzzlePiece::GetSortingOrder() const
{
    return PuzzlePieceSteps::GetSortingOrder(*this);
}

void PuzzlePiece::OnTouchBegan(engine::PointerEventData&)
{
    if (PuzzleSet* set = puzzleSet.Get())
        set->NormalizePieceOrder();
    SetSortingOrder(TOUCHED_ORDER);
}

void PuzzlePiece::OnTouchEnd(engine::PointerEventData&) {}

void PuzzlePiece::Update()
{
    VyxPositionSnap* snap = tsps.Get();
    if (!snap || !snap->isSnapping || IsGrabbed())
        return;
    // Repeated on each frame of the pull; it only sets fixed values, so that does no harm.
    Pull(*this, *snap, rBody.Get());
    if (snap->hasSnapped && !isFinishing)
    {
        // Raised before the routine starts, so later frames, which still see hasSnapped, do not
        // start it again.
        isFinishing = true;
        StartRoutine(LOCK_ROUTINE, FinishCoroutine());
    }
}

engine::Routine PuzzlePiece::FinishCoroutine()
{
    const PuzzleSet* set = puzzleSet.Get();
    Lock(*this, hamaruSE, set ? std::optional<int>(set->GetMinSortingOrder()) : std::nullopt);
    co_await engine::WaitSeconds{LOCK_SECONDS};
    finished = true;
}
