#pragma once

#include "cards/Balloon/BalloonState.h"
#include "engine/object/Behaviour.h"

// The balloon's altitude, integrated frame by frame: it climbs while the burner is held and sinks, faster and
// faster, when it is let go.
class BalloonMain : public engine::Behaviour
{
    ENGINE_TYPE(BalloonMain, engine::Behaviour)
public:
    static constexpr float MIN_POS = 0.0f;
    static constexpr float MAX_POS = 100.0f;
    static constexpr float ACC_FIRE = 0.002f;
    static constexpr float ACC_EARTH = 0.003f;
    static constexpr float FAST_VEL = 0.25f;
    static constexpr float MAX_VEl = 0.17f;
    static constexpr float MIN_VEL = -0.3f;

    BalloonState curState = BalloonState::UP;
    float curVel = 0.0f; // altitude a rendered frame

    float curPos() const { return _curPos; }
    void SetCurPos(float position) { _curPos = position; }

    void ChangeState(BalloonState nextState);
    void CheckNonGrabbedState();

protected:
    void Start() override { ChangeState(BalloonState::DOWN); }
    void Update() override;

private:
    float _curPos = 0.0f;
};
