#include "cards/Puzzle/PuzzlePiece.h"

#include "cards/Puzzle/PuzzleSet.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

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
    if (tsps)
        defSnapRange = tsps->snapAreaRad;
}

void PuzzlePiece::Setup()
{
    SetIsEnabled(true);
    isFinishing = false;
    finished = false;
    StopRoutine(LOCK_ROUTINE);
    if (VyxPositionSnap* snap = tsps.Get())
    {
        snap->isSnapping = false;
        snap->hasSnapped = false;
        snap->snapAreaRad = defSnapRange;
    }
    if (engine::Rigidbody2D* body = rBody.Get())
        body->SetDrag(LOOSE_DRAG);
    SetSortingOrder(LOOSE_ORDER);
}

void PuzzlePiece::SetSortingOrder(int order)
{
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer())
        sprite->sortingOrder = order;
}

int PuzzlePiece::GetSortingOrder() const
{
    const engine::SpriteRenderer* sprite = GetSpriteRenderer();
    return sprite ? sprite->sortingOrder : 0;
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
    snap->snapAreaRad = PULLED_SNAP_RANGE;
    if (engine::Rigidbody2D* body = rBody.Get())
        body->SetDrag(PULLED_DRAG);
    SetIsEnabled(false);
    if (snap->hasSnapped && !isFinishing)
    {
        isFinishing = true;
        StartRoutine(LOCK_ROUTINE, FinishCoroutine());
    }
}

engine::Routine PuzzlePiece::FinishCoroutine()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(hamaruSE);
    if (const PuzzleSet* set = puzzleSet.Get())
        SetSortingOrder(set->GetMinSortingOrder());
    GetTransform().SetLocalScale(glm::vec3(LOCKED_SCALE));
    co_await engine::WaitSeconds{LOCK_SECONDS};
    finished = true;
}
