/*
 * Builds a Box2D weld between the two bodies, rigid by default and springy with a positive
 * frequency. The setters drop the joint so that the next Sync welds anew.
 */
#include "engine/physics2d/FixedJoint2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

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
    Pin(def, def.localAnchorA, def.localAnchorB, own, other);
    // Body B's angle minus body A's, matching the order Pin sets. A rebuild measures it again, so
    // the pose at that moment becomes the one held.
    def.referenceAngle = own.GetAngle() - other.GetAngle();
    const float frequency = Box2DMath::NonNegative(_frequency);
    // Left at zero stiffness, the weld is rigid.
    if (frequency > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, frequency, Box2DMath::NonNegative(_dampingRatio), &other, &own);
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
