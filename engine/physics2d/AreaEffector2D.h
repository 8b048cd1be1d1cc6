/*
 * Holds the settings of an effector that pushes and slows bodies. The setters store their value
 * unchecked and touch no body, so a change takes effect at the next Push.
 */
#pragma once

#include "engine/physics2d/Effector2D.h"

#include <glm/vec2.hpp>

namespace engine
{

// Pushes bodies in its area in one direction: `forceAngle` degrees, in the world or the object's frame.
class AreaEffector2D final : public Effector2D
{
    ENGINE_TYPE(AreaEffector2D, Effector2D)
public:
    AreaEffector2D() = default;

    float ForceAngle() const { return _forceAngle; }
    void SetForceAngle(float degrees) { _forceAngle = degrees; }
    bool UseGlobalAngle() const { return _useGlobalAngle; }
    void SetUseGlobalAngle(bool global) { _useGlobalAngle = global; }
    float ForceMagnitude() const { return _forceMagnitude; }
    void SetForceMagnitude(float magnitude) { _forceMagnitude = magnitude; }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }

protected:
    void Push(const Collider2D& own, Rigidbody2D& body, glm::vec2 contactPoint) override;

private:
    float _forceAngle = 0.0f;
    // While false, the angle is measured from the object's own axes and turns with it.
    bool _useGlobalAngle = false;
    // Zero by default, so a new effector adds no push; a negative value pushes against the angle.
    float _forceMagnitude = 0.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
};

} // namespace engine
