/*
 * Declares an effector whose fields are plain stored numbers, read afresh by each Push, so a
 * change through a setter shows at the next push without any notification.
 */
#pragma once

#include "engine/physics2d/Effector2D.h"

#include <glm/vec2.hpp>

namespace engine
{

// Pushes bodies away from its object's position (a negative magnitude pulls them in).
class PointEffector2D final : public Effector2D
{
    ENGINE_TYPE(PointEffector2D, Effector2D)
public:
    PointEffector2D() = default;

    float ForceMagnitude() const { return _forceMagnitude; }
    // Stored unchecked; Push skips the force while the value is not finite.
    void SetForceMagnitude(float magnitude) { _forceMagnitude = magnitude; }
    EffectorForceMode2D ForceMode() const { return _forceMode; }
    void SetForceMode(EffectorForceMode2D mode) { _forceMode = mode; }
    float DistanceScale() const { return _distanceScale; }
    // Multiplies the distance before the falloff, so a larger scale weakens both inverse modes:
    // doubling it quarters an InverseSquared force.
    void SetDistanceScale(float scale) { _distanceScale = scale; }
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }

protected:
    void Push(const Collider2D& own, Rigidbody2D& body, glm::vec2 contactPoint) override;

private:
    // Zero by default, so a new effector exerts no force until a magnitude is set.
    float _forceMagnitude = 0.0f;
    EffectorForceMode2D _forceMode = EffectorForceMode2D::InverseSquared;
    float _distanceScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
};

} // namespace engine
