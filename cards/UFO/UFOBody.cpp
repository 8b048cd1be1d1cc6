/*
 * Turns button presses into phase changes and phases into the saucer's motion. The touch
 * operations set the held flags and CheckTouchButton asks UFOMain for the matching phase; Update
 * then reads that phase, not the flags, to change speed, ring position and lean. Speeds are steps
 * per Update and are not scaled by frame time.
 */
#include "cards/UFO/UFOBody.h"

#include "cards/UFO/UFOMain.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(UFOBody)

void UFOBody::Describe(engine::TypeBuilder<UFOBody>& type)
{
    type.Field("curVel", &UFOBody::curVel)
        .Field("curPos", &UFOBody::curPos)
        .Field("defPos", &UFOBody::defPos)
        .Operation("OnTouchBeganLeftButton", &UFOBody::OnTouchBeganLeftButton)
        .Operation("OnTouchEndLeftButton", &UFOBody::OnTouchEndLeftButton)
        .Operation("OnTouchBeganRightButton", &UFOBody::OnTouchBeganRightButton)
        .Operation("OnTouchEndRightButton", &UFOBody::OnTouchEndRightButton)
        .Operation("OnTouchBeganCenterButton", &UFOBody::OnTouchBeganCenterButton)
        .Operation("OnTouchEndCenterButton", &UFOBody::OnTouchEndCenterButton)
        .Operation("CheckTouchButton", &UFOBody::CheckTouchButton);
}

namespace
{

float Toward0(float value, float step)
{
    // Clamping at 0 keeps a step larger than the rest from crossing to the other sign: 0.03 less
    // 0.04 gives 0, not -0.01.
    return value > 0.0f ? std::max(value - step, 0.0f) : std::min(value + step, 0.0f);
}

} // namespace

UFOMain* UFOBody::Main()
{
    return UFOMain::Find(_main);
}

void UFOBody::Hold(bool left, bool right, bool center)
{
    // The latest press wins, because it clears the other two flags.
    isTouchLeft = left;
    isTouchRight = right;
    isTouchCenter = center;
    CheckTouchButton();
}

void UFOBody::Release(bool& held)
{
    // Only the released button's flag drops, so lifting an older finger does not cancel a newer
    // press.
    held = false;
    CheckTouchButton();
}

void UFOBody::OnTouchBeganLeftButton()
{
    Hold(true, false, false);
}

void UFOBody::OnTouchEndLeftButton()
{
    Release(isTouchLeft);
}

void UFOBody::OnTouchBeganRightButton()
{
    Hold(false, true, false);
}

void UFOBody::OnTouchEndRightButton()
{
    Release(isTouchRight);
}

void UFOBody::OnTouchBeganCenterButton()
{
    Hold(false, false, true);
}

void UFOBody::OnTouchEndCenterButton()
{
    Release(isTouchCenter);
}

void UFOBody::CheckTouchButton()
{
    UFOMain* main = Main();
    if (!main)
        return;
    const UFOState state = main->curState;
    // Buttons cannot cut these phases short; UFOMain's clock or a touch ends them. The flags are
    // still recorded meanwhile.
    if (state == UFOState::START || state == UFOState::CATCH_SUCCESS || state == UFOState::END)
        return;
    if (isTouchCenter)
        main->ChangeState(UFOState::CATCH);
    else if (isTouchLeft)
        main->ChangeState(UFOState::MOVE_LEFT);
    else if (isTouchRight)
        main->ChangeState(UFOState::MOVE_RIGHT);
    else
        main->ChangeState(UFOState::STOP);
}

void UFOBody::OnChangeState(UFOState, UFOState nextState)
{
    // Each round begins with the saucer at the ring's origin, the middle of the characters' spawn
    // range.
    if (nextState == UFOState::START)
        curPos = 0.0f;
}

void UFOBody::Start()
{
    defPos = GetTransform().Position();
}

void UFOBody::Update()
{
    UFOMain* main = Main();
    if (!main)
        return;
    const UFOState state = main->curState;
    if (state == UFOState::MOVE_LEFT)
        curVel = std::max(curVel - POS_ACC, -VEL_MAX);
    else if (state == UFOState::MOVE_RIGHT)
        curVel = std::min(curVel + POS_ACC, VEL_MAX);
    else
        curVel = std::abs(curVel) < VEL_MAX / 10.0f ? 0.0f : Toward0(curVel, POS_ACC);

    curPos += curVel;
    // curPos may grow without limit, since CalculatePosition folds it. Measured against the saucer
    // itself the result is 0, so x stays at 0 while the others shift.
    GetTransform().SetPosition({main->CalculatePosition(curPos), defPos.y, defPos.z});

    // Moving right leans toward -10 degrees and moving left toward +10, one degree an update;
    // other phases bring it back upright.
    if (state == UFOState::MOVE_RIGHT)
        curRotate.z = std::max(curRotate.z - ROTATE_ACC, -ROTATE_MAX);
    else if (state == UFOState::MOVE_LEFT)
        curRotate.z = std::min(curRotate.z + ROTATE_ACC, ROTATE_MAX);
    else
        curRotate.z =
            std::abs(curRotate.z) < std::numeric_limits<float>::denorm_min() ? 0.0f : Toward0(curRotate.z, ROTATE_ACC);
    GetTransform().SetLocalEulerAngles(curRotate);
}
