#pragma once

#include "engine/object/Behaviour.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec3.hpp>

#include <functional>

// Tweens the world position toward `_tgtPos` in the physics step, after a delay, as a small state machine.
class EaserMoveOnUpdate : public engine::Behaviour
{
    ENGINE_TYPE(EaserMoveOnUpdate, engine::Behaviour)
public:
    enum class EaserMoveState
    {
        Idle = 0,
        Delay = 1,
        Easing = 2,
    };

    EaserMoveState _state = EaserMoveState::Idle;
    EaserEase _ease = EaserEase::InSine;
    float _duration = 1.0f; // seconds; 0 or less ends the run at its first step
    float _delay = 0.0f;    // seconds before easing starts
    glm::vec3 _tgtPos{0.0f};
    glm::vec3 _prevPos{0.0f}; // taken on entering Easing
    bool _moveOnCreate = false;
    bool _loop = false;
    // Called at the end of a run without `_loop`, before the return to Idle: a move it starts is cancelled
    // by that return and its object put on the new target at once.
    std::function<void()> _onEndMove;
    float _elapsedTime = 0.0f; // seconds in the current state

    EaserMoveState CurState() const { return _state; }
    void EaseMove();
    void EaseMove(glm::vec3 pos, std::function<void()> onEndMove);
    void EaseMove(glm::vec3 pos, float duration, std::function<void()> onEndMove);
    void StopEase();
    void ChangeState(EaserMoveState next);

protected:
    void Awake() override;
    void FixedUpdate() override;
};

ENGINE_ENUM_NAMES(EaserMoveOnUpdate::EaserMoveState, {EaserMoveOnUpdate::EaserMoveState::Idle, "Idle"},
                  {EaserMoveOnUpdate::EaserMoveState::Delay, "Delay"},
                  {EaserMoveOnUpdate::EaserMoveState::Easing, "Easing"})
