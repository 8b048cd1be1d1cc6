#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec3.hpp>

// Tweens the world position with one curve for x and another for y; z is set to 0. One step per frame end.
class EaserMoveSeparate : public engine::Behaviour
{
    ENGINE_TYPE(EaserMoveSeparate, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _easeX = EaserEase::InSine;
    EaserEase _easeY = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f;
    glm::vec3 tgtPos{0.0f};
    glm::vec3 prevPos{0.0f};
    bool moveOnCreate = false; // start just before the first frame
    bool isMoving = false;

    void EaseMove();
    void EaseMove(glm::vec3 pos);
    void Stop();

protected:
    void Start() override;

private:
    engine::Routine EaseRoutine();
};
