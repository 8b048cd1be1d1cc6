#include "engine/physics2d/FixedJoint2D.h"

#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(FixedJoint2D)

void FixedJoint2D::Describe(TypeBuilder<FixedJoint2D>& type)
{
    type.Field("frequency", &FixedJoint2D::_frequency).Field("dampingRatio", &FixedJoint2D::_dampingRatio);
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other)
{
    b2WeldJointDef def;
    def.bodyA = &other;
    def.bodyB = &own;
    def.localAnchorA = Box2DMath::ToB2(ConnectedAnchorOn(other));
    def.localAnchorB = Box2DMath::ToB2(AnchorOn(own));
    def.referenceAngle = own.GetAngle() - other.GetAngle();
    def.collideConnected = EnableCollision();
    const float frequency = std::isfinite(_frequency) ? std::max(0.0f, _frequency) : 0.0f;
    if (frequency > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, frequency,
                           std::isfinite(_dampingRatio) ? std::max(0.0f, _dampingRatio) : 0.0f, &other, &own);
    return world.CreateJoint(&def);
}

void FixedJoint2D::SetFrequency(float frequency)
{
    _frequency = frequency;
    Rebuild();
}

void FixedJoint2D::SetDampingRatio(float ratio)
{
    _dampingRatio = ratio;
    Rebuild();
}

} // namespace engine
