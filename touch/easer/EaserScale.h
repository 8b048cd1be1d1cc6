#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec3.hpp>

#include <functional>

// Tweens the local scale toward `tgtScale`, one step per frame end, after waiting `delay` seconds of game time.
class EaserScale : public engine::Behaviour
{
    ENGINE_TYPE(EaserScale, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _ease = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f;
    float delay = 0.0f; // seconds of game time before each run
    glm::vec3 tgtScale{1.0f};
    glm::vec3 prevScale{1.0f};
    bool isMoving = false;
    bool moveOnCreate = false; // start just before the first frame
    bool loop = false;         // start again from the reached scale after every run
    // Called at the end of every run, after `isMoving` is cleared and before a loop restarts.
    std::function<void()> OnEndScaling;

    void EaseScale();
    void EaseScale(glm::vec3 scale);
    void EaseScale(float x, float y, float z);
    void EaseScale(float s);
    void EaseScaleWithTgt(float s);

protected:
    void Start() override;

private:
    engine::Routine EaseRoutine();
};
