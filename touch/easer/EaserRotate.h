#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Tweens the world rotation toward `tgtRot` (Euler degrees), one step per frame end. Per angle, 350 to 10 turns
// back through 180; with `useQuaternion` the rotation blends along the short arc instead.
class EaserRotate : public engine::Behaviour
{
    ENGINE_TYPE(EaserRotate, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _ease = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f;
    glm::vec3 tgtRot{0.0f};
    glm::vec3 prevRot{0.0f}; // as the transform reports them, each in [0, 360)
    bool useQuaternion = false;
    bool isRotating = false;

    glm::quat tgtQuaternion() const;
    glm::quat prevQuaternion() const;

    void EaseRotate();
    void EaseRotate(glm::vec3 angle);
    void EaseRotate(glm::vec3 angle, float dur);

private:
    engine::Routine EaseRoutine();
};
