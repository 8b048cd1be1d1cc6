/*
 * Turns an object to target angles with a named routine, in one of two ways picked at each step.
 * The EaseRotate overloads store the target and duration, and the routine saves the start angles
 * once. The quaternion path converts both angle sets anew every step, so it follows a `tgtRot`
 * changed midway just as the angle path does.
 */
#include "touch/easer/EaserRotate.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserRotate)

void EaserRotate::Describe(engine::TypeBuilder<EaserRotate>& type)
{
    type.Field("_ease", &EaserRotate::_ease)
        .Field("duration", &EaserRotate::duration)
        .Field("tgtRot", &EaserRotate::tgtRot)
        .Field("useQuaternion", &EaserRotate::useQuaternion)
        .Operation("EaseRotate", static_cast<void (EaserRotate::*)()>(&EaserRotate::EaseRotate));
}

glm::quat EaserRotate::tgtQuaternion() const
{
    return engine::Transform::EulerToQuat(tgtRot);
}

glm::quat EaserRotate::prevQuaternion() const
{
    return engine::Transform::EulerToQuat(prevRot);
}

void EaserRotate::EaseRotate()
{
    StopRoutine(ROUTINE_NAME);
    isRotating = true;
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isRotating = false;
}

void EaserRotate::EaseRotate(glm::vec3 angle)
{
    tgtRot = angle;
    EaseRotate();
}

void EaserRotate::EaseRotate(glm::vec3 angle, float dur)
{
    tgtRot = angle;
    duration = dur;
    EaseRotate();
}

engine::Routine EaserRotate::EaseRoutine()
{
    engine::Transform& transform = GetTransform();
    // Angles come back in [0, 360), so an object set to -10 starts from 350; by angles, a target
    // of 370 then turns it forward by 20.
    prevRot = transform.EulerAngles();
    _t = 0.0f;
    while (true)
    {
        if (useQuaternion)
            transform.SetRotation(Easer::EaseQuaternion(_ease, prevQuaternion(), tgtQuaternion(), _t));
        else
            transform.SetEulerAngles(Easer::EaseVector3(_ease, prevRot, tgtRot, _t));
        if (_t >= 1.0f)
            break;
        _t = duration <= 0.0f ? 1.0f : std::min(1.0f, _t + engine::Time::deltaTime() / duration);
        co_await engine::WaitEndOfFrame{};
    }
    isRotating = false;
}
