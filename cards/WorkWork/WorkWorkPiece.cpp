/*
 * Moves a tile between its own cell and the gap beside it. A touch fixes StartPos, TargetPos and
 * TargetPiece for the whole gesture, DragUpdate then drives the body by what CalcDistance returns,
 * and the release settles the tile through UpDatePos and has the board check for a finished
 * picture. Shuffling reaches the same swap without a gesture.
 */
#include "cards/WorkWork/WorkWorkPiece.h"

#include "cards/WorkWork/WorkWorkBase.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>
#include <utility>

ENGINE_DEFINE_TYPE(WorkWorkPiece)

void WorkWorkPiece::Describe(engine::TypeBuilder<WorkWorkPiece>& type)
{
    type.Field("IsEmpty", &WorkWorkPiece::IsEmpty)
        .Field("CorrectPos", &WorkWorkPiece::CorrectPos)
        .Field("GridPos", &WorkWorkPiece::GridPos)
        .Field("IsCorrectPos", &WorkWorkPiece::IsCorrectPos)
        .Field("DefPos", &WorkWorkPiece::DefPos)
        .Field("myBase", &WorkWorkPiece::myBase)
        .Field("MoveEndSE", &WorkWorkPiece::MoveEndSE)
        .Operation("Initialize", &WorkWorkPiece::Initialize);
}

void WorkWorkPiece::Initialize()
{
    PlaceAt(DefPos);
    // The flag stays false although the tile now stands on its home cell; it turns true when
    // CheckIsCorrect next runs.
    IsCorrectPos = false;
    GridPos = CorrectPos;
}

void WorkWorkPiece::CheckIsCorrect()
{
    IsCorrectPos = WorkWorkBase::SameCell(GridPos, CorrectPos);
}

void WorkWorkPiece::PlaceAt(glm::vec2 position)
{
    GetTransform().SetPosition(glm::vec3(position, 0.0f));
}

void WorkWorkPiece::StopBody()
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetVelocity(glm::vec2(0.0f));
}

void WorkWorkPiece::SwapWithTarget()
{
    WorkWorkPiece* gap = TargetPiece.Get();
    if (!gap || gap == this)
        return;
    // StartPos and TargetPos must already be set by the caller. World positions and grid cells
    // change together: a tile on (1,0) with the gap on (2,0) ends on (2,0) and the gap on (1,0).
    PlaceAt(TargetPos);
    gap->PlaceAt(StartPos);
    std::swap(GridPos, gap->GridPos);
}

void WorkWorkPiece::UpDatePosAtShuffle()
{
    WorkWorkBase* board = myBase.Get();
    if (!board)
        return;
    TargetPiece.Reset(board->GetTargetPiece(*this));
    StartPos = glm::vec2(board->GetDefPosAtThisPiece(*this));
    TargetPos = glm::vec2(board->GetDefPosAtTargetPiece(*this));
    SwapWithTarget();
    CheckIsCorrect();
}

void WorkWorkPiece::OnTouchBegan(engine::PointerEventData&)
{
    WorkWorkBase* board = myBase.Get();
    if (!board)
        return;
    TargetPiece.Reset(board->GetTargetPiece(*this));
    StartPos = glm::vec2(board->GetDefPosAtThisPiece(*this));
    TargetPos = glm::vec2(board->GetTargetPosition(*this));
    // The board answers with the piece itself when the gap is not beside it, so identity decides.
    // The flag is stored because the release needs it too.
    movable = TargetPiece.Get() != this;
    if (!movable)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayGeneralSE();
    GetTransform().SetLocalScale(glm::vec3(PRESS_SCALE));
}

void WorkWorkPiece::OnTouchEnd(engine::PointerEventData& e)
{
    VyxDragable::OnTouchEnd(e);
    if (movable)
        UpDatePos();
}

void WorkWorkPiece::UpDatePos()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(MoveEndSE);
    const glm::vec2 at = Position2D();
    const float toStart = glm::distance(at, StartPos);
    const float toTarget = glm::distance(at, TargetPos);
    // Velocity left from the drag would carry the tile off the cell it is about to be placed on.
    StopBody();
    // With cells at x 0 and 2, a release at 0.9 goes back, since 0.9 is less than 1.1; a tie at
    // 1.0 goes back as well.
    if (toStart <= toTarget)
    {
        PlaceAt(StartPos);
        CheckIsCorrect();
    }
    else
    {
        SwapWithTarget();
        CheckIsCorrect();
        if (WorkWorkPiece* gap = TargetPiece.Get())
            gap->CheckIsCorrect();
    }
    if (WorkWorkBase* board = myBase.Get())
        board->CheckClear();
}

void WorkWorkPiece::DragUpdate()
{
    engine::Rigidbody2D* body = GetRigidbody2D();
    if (!body)
        return;
    // Starting from rest at each update keeps earlier pushes from adding up. The force includes
    // the mass, so the acceleration is d times rate for light and heavy bodies alike.
    body->SetVelocity(glm::vec2(0.0f));
    const glm::vec2 d = CalcDistance();
    body->AddForce(d * (body->Mass() * rate));
}

glm::vec2 WorkWorkPiece::CalcDistance()
{
    limitDistance = TargetPos - StartPos;
    const std::optional<glm::vec3> finger = FingerPoint(eventData);
    if (!finger)
        return glm::vec2(0.0f);
    const glm::vec2 p = glm::vec2(*finger) - diffFromPivot;
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float along = p[axis] - StartPos[axis];
        // From (0,0) towards (2,0), a point at (3,0.5) gives the offset (2,0): x is capped and y
        // has no room. The comparison ignores the sign, so x = -3 would also give 2, which is why
        // the check for a finger behind the cell must follow.
        offset[axis] = std::abs(along) > std::abs(limitDistance[axis]) ? limitDistance[axis] : along;
    }
    glm::vec2 d = StartPos + offset - Position2D();
    // A finger behind the piece's own cell holds it there.
    const bool behind = (limitDistance.x > 0.0f && p.x < StartPos.x) || (limitDistance.x < 0.0f && p.x > StartPos.x) ||
                        (limitDistance.y > 0.0f && p.y < StartPos.y) || (limitDistance.y < 0.0f && p.y > StartPos.y);
    if (behind)
    {
        StopBody();
        PlaceAt(StartPos);
        d = glm::vec2(0.0f);
    }
    return d;
}
