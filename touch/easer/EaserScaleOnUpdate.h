#pragma once

#include "engine/object/Behaviour.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec3.hpp>

#include <functional>

// Tweens the local scale toward `_tgtScale` in the physics step, after a delay, as a small state machine.
class EaserScaleOnUpdate : public engine::Behaviour
{
    ENGINE_TYPE(EaserScaleOnUpdate, engine::Behaviour)
public:
    enum class EaserScaleState
    {
        Idle = 0,
        Delay = 1,
        Easing = 2,
    };

    EaserScaleState _state = EaserScaleState::Idle;
    EaserEase _ease = EaserEase::InSine;
    float _duration = 1.0f; // seconds; 0 or less ends the run at its first step
    float _delay = 0.0f;    // seconds before easing starts
    glm::vec3 _tgtScale{0.0f};
    glm::vec3 _prevScale{0.0f}; // taken on entering Easing
    bool _moveOnCreate = false;
    bool _loop = false;
    // Read at the end of a run without `_loop`, after the return to Idle: a scale it starts runs normally.
    std::function<void()> OnEndScaling;
    float _elapsedTime = 0.0f; // seconds in the current state

    EaserScaleState CurState() const { return _state; }
    void EaseScale();
    void EaseScale(glm::vec3 scale);
    void EaseScale(float x, float y, float z);
    void EaseScale(float scale);
    void EaseScaleWithTgt(float scale);
    void EaseScale(float scale, float duration);
    void StopEase();
    void ChangeState(EaserScaleState next);

protected:
    void Start() override;
    void FixedUpdate() override;
};

ENGINE_ENUM_NAMES(EaserScaleOnUpdate::EaserScaleState, {EaserScaleOnUpdate::EaserScaleState::Idle, "Idle"},
                  {EaserScaleOnUpdate::EaserScaleState::Delay, "Delay"},
                  {EaserScaleOnUpdate::EaserScaleState::Easing, "Easing"})
