/*
 * Runs a piece that flips through pictures while loose and freezes on one when held or pulled in.
 * Reset only requests a fresh start; Update carries it out through Setup once any glide has ended.
 * From then on Update either pulls and locks the piece or advances the flip timer. On locking, the
 * piece passes the index of its frozen picture to the set.
 */
#include "cards/Puzzle/PuzzlePieceHyper.h"

#include "cards/Puzzle/PuzzleSetHyper.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(PuzzlePieceHyper)

void PuzzlePieceHyper::Describe(engine::TypeBuilder<PuzzlePieceHyper>& type)
{
    type.Field("hamaruSE", &PuzzlePieceHyper::hamaruSE)
        .Field("sprList", &PuzzlePieceHyper::sprList)
        .Field("curIndex", &PuzzlePieceHyper::curIndex)
        .Field("interval", &PuzzlePieceHyper::interval)
        .Field("offset", &PuzzlePieceHyper::offset)
        .Field("isFinishing", &PuzzlePieceHyper::isFinishing)
        .Field("finished", &PuzzlePieceHyper::finished)
        .Operation("Setup", &PuzzlePieceHyper::Setup)
        .Operation("Reset", &PuzzlePieceHyper::Reset)
        .Operation("ChangeSprite", static_cast<void (PuzzlePieceHyper::*)()>(&PuzzlePieceHyper::ChangeSprite));
}

void PuzzlePieceHyper::Awake()
{
    tsps = GetComponent<VyxPositionSnap>();
    rBody = GetRigidbody2D();
    puzzleSet = engine::FindObjectOfType<PuzzleSetHyper>();
    easerMove = GetComponent<EaserMove>();
    if (VyxPositionSnap* snap = tsps.Get())
    {
        defSnapRange = snap->snapAreaRad;
        // Kept off until the first Setup, which switches it on.
        snap->SetEnabled(false);
    }
    elpsedTime = offset;
}

void PuzzlePieceHyper::Setup()
{
    SetIsEnabled(true);
    isFinishing = false;
    finished = false;
    // Keeps a lock pending from the last round from marking the loosened piece as finished.
    StopRoutine(LOCK_ROUTINE);
    Loosen(*this, tsps.Get(), rBody.Get(), SNAP_RANGE);
    if (VyxPositionSnap* snap = tsps.Get())
        snap->SetEnabled(true);
    if (PuzzleSetHyper* set = puzzleSet.Get())
        set->resetFlag = false;
    isChangingSprite = true;
    // The first flip comes early by the offset: with an interval of 0.5 and an offset of 0.2 it is
    // due after 0.3 seconds.
    elpsedTime = offset;
}

void PuzzlePieceHyper::SetSortingOrder(int order)
{
    PuzzlePieceSteps::SetSortingOrder(*this, order);
}

int PuzzlePieceHyper::GetSortingOrder() const
{
    return PuzzlePieceSteps::GetSortingOrder(*this);
}

void PuzzlePieceHyper::ChangeSprite()
{
    ChangeSprite(curIndex + 1);
}

void PuzzlePieceHyper::ChangeSprite(int index)
{
    // Any index outside the list falls back to 0, which also makes the flipping cycle: with 4
    // pictures, 3 + 1 = 4 becomes 0.
    curIndex = index >= 0 && index < static_cast<int>(sprList.size()) ? index : 0;
    ShowCurrent();
}

void PuzzlePieceHyper::ShowCurrent()
{
    // Index 0 is out of range too when the list is empty; the sprite then stays as it is.
    if (curIndex < static_cast<int>(sprList.size()))
        SetSprite(sprList[static_cast<std::size_t>(curIndex)]);
}

void PuzzlePieceHyper::EaseMove(glm::vec3 pos)
{
    // Without a tween the piece jumps straight to the position, and IsGliding stays false, so a
    // requested reset need not wait.
    if (EaserMove* tween = easerMove.Get())
        tween->EaseMove(pos);
    else
        GetTransform().SetPosition(pos);
}

void PuzzlePieceHyper::Reset()
{
    resetFlag = true;
    isChangingSprite = true;
    // Stays disabled until the Setup run by Update enables it again.
    SetIsEnabled(false);
}

bool PuzzlePieceHyper::IsGliding() const
{
    const EaserMove* tween = easerMove.Get();
    return tween && tween->isMoving;
}

void PuzzlePieceHyper::OnTouchBegan(engine::PointerEventData&)
{
    isChangingSprite = false;
    if (PuzzleSetHyper* set = puzzleSet.Get())
        set->NormalizePieceOrder();
    SetSortingOrder(TOUCHED_ORDER);
}

void PuzzlePieceHyper::OnTouchEnd(engine::PointerEventData&)
{
    // The picture the child let go of stays for a full interval before the next flip.
    elpsedTime = 0.0f;
}

void PuzzlePieceHyper::Update()
{
    // Waiting for the glide keeps Setup from enabling the piece while it is still on its way.
    if (!IsGliding() && resetFlag)
    {
        Setup();
        resetFlag = false;
    }
    VyxPositionSnap* snap = tsps.Get();
    if (snap && snap->isSnapping && !IsGrabbed() && !IsGliding())
    {
        // Stops the flipping for the whole pull, so curIndex cannot change between the release and
        // the report to the set.
        isChangingSprite = false;
        Pull(*this, *snap, rBody.Get());
        if (snap->hasSnapped && !isFinishing)
        {
            isFinishing = true;
            // Drops the piece below the loose ones, which start at LOOSE_ORDER; Lock then lifts it
            // to LOCKED_ORDER.
            SetSortingOrder(PULLED_ORDER);
            StartRoutine(LOCK_ROUTINE, FinishCoroutine());
        }
    }
    else if (!IsGrabbed())
        isChangingSprite = true;
    if (!isChangingSprite)
        return;
    elpsedTime += engine::Time::deltaTime();
    if (elpsedTime >= interval)
    {
        ChangeSprite();
        // Starts again from 0 and drops the excess, so a long frame causes one flip and not
        // several.
        elpsedTime = 0.0f;
    }
}

engine::Routine PuzzlePieceHyper::FinishCoroutine()
{
    Lock(*this, hamaruSE, LOCKED_ORDER);
    // Reported before the wait, so the set has the picture's index by the time finished turns
    // true.
    if (PuzzleSetHyper* set = puzzleSet.Get())
        set->SetGroundIndex(curIndex);
    co_await engine::WaitSeconds{LOCK_SECONDS};
    finished = true;
}
