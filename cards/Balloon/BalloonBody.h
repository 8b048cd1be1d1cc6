#pragma once

#include "cards/Balloon/IBalloonOnChangeState.h"
#include "engine/object/Behaviour.h"

// The balloon itself: a crash landing squashes it.
class BalloonBody : public engine::Behaviour, public IBalloonOnChangeState
{
    ENGINE_TYPE(BalloonBody, engine::Behaviour)
public:
    static constexpr float CRASHED_SCALE = 0.8f;

    void OnChangeState(BalloonState prevState, BalloonState nextState) override;
};
