#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec3.hpp>

// Tweens its object's world position from where it is to `tgtPos`, one step at the end of every frame.
class EaserMove : public engine::Behaviour
{
    ENGINE_TYPE(EaserMove, engine::Behaviour)
public:
    // Every run is a routine of this name; a start stops the running one first.
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _ease = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f; // seconds; 0 or less reaches the target at the first frame end
    glm::vec3 tgtPos{0.0f};
    glm::vec3 prevPos{0.0f};
    bool moveOnCreate = false; // start at every enabling and again just before the first frame
    bool isMoving = false;

    void EaseMove();
    void EaseMove(glm::vec3 pos);
    void EaseMove(float dur);
    void EaseMove(glm::vec3 pos, float dur);
    void Stop();

protected:
    void OnEnable() override;
    void Start() override;

    // The run itself; subclasses that move differently give their own.
    virtual engine::Routine EaseRoutine();
    // _t after one more frame, clamped to 1.
    float NextT() const;
};
