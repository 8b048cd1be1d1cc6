/*
 * Integrates velocity and altitude once a frame and announces state changes to the objects that
 * implement IBalloonOnChangeState.
 */
#include "cards/Balloon/BalloonMain.h"

#include "cards/Balloon/IBalloonOnChangeState.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(BalloonMain)

void BalloonMain::Describe(engine::TypeBuilder<BalloonMain>& type)
{
    type.Field("curState", &BalloonMain::curState).Field("curVel", &BalloonMain::curVel);
}

// curState is stored before the observers run, so they read the new value. Equal states are
// announced too, which callers avoid by comparing first where it matters.
void BalloonMain::ChangeState(BalloonState nextState)
{
    const BalloonState previous = curState;
    curState = nextState;
    for (IBalloonOnChangeState* observer : InterfaceHelper::FindObjects<IBalloonOnChangeState>(false))
        observer->OnChangeState(previous, nextState);
}

void BalloonMain::CheckNonGrabbedState()
{
    const BalloonState next = curVel < -FAST_VEL ? BalloonState::FAST_DOWN : BalloonState::DOWN;
    if (next != curState)
        ChangeState(next);
}

void BalloonMain::Update()
{
    if (curState == BalloonState::UP)
        curVel += ACC_FIRE;
    else
    {
        // From rest, 84 frames of falling give -0.252, the first value past -FAST_VEL, and the
        // state turns to FAST_DOWN.
        curVel -= ACC_EARTH;
        CheckNonGrabbedState();
    }
    // MIN_VEL has to stay below -FAST_VEL, or FAST_DOWN could not be reached by falling.
    curVel = std::clamp(curVel, MIN_VEL, MAX_VEl);
    _curPos += curVel;
    if (_curPos > MAX_POS)
    {
        _curPos = MAX_POS;
        // At the ceiling the balloon bounces at half speed, 0.17 becoming -0.085; a tiny or
        // negative velocity becomes zero.
        curVel = curVel > 0.001f ? curVel * -0.5f : 0.0f;
    }
    if (_curPos < MIN_POS)
    {
        _curPos = MIN_POS;
        curVel = 0.0f;
        // Landing out of FAST_DOWN is announced here, and BalloonBody takes that change as a
        // crash.
        if (curState != BalloonState::DOWN)
            ChangeState(BalloonState::DOWN);
    }
}
