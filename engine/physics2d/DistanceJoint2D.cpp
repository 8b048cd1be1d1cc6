/*
 * Creates a Box2D distance joint from the stored settings. Each setter stores its value and calls
 * Rebuild, even when the value is unchanged.
 */
#include "engine/physics2d/DistanceJoint2D.h"

#include "engine/object/TypeBuilder.h"

#include <box2d/box2d.h>

namespace engine
{

ENGINE_DEFINE_TYPE(DistanceJoint2D)

void DistanceJoint2D::Describe(TypeBuilder<DistanceJoint2D>& type)
{
    type.Field("distance", &DistanceJoint2D::_distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::_autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::_maxDistanceOnly);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other)
{
    b2DistanceJointDef def;
    InitDistance(def, own, other, _autoConfigureDistance, _distance);
    // Read after InitDistance, since both limits come from the definition's length. At length 3
    // the joint holds exactly 3, or anything from 0 to 3 as a rope.
    def.minLength = _maxDistanceOnly ? 0.0f : def.length;
    def.maxLength = def.length;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float distance)
{
    _distance = distance;
    // An explicit distance switches automatic configuration off, before Rebuild, so that
    // CreateJoint passes on the new setting.
    _autoConfigureDistance = false;
    Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic)
{
    _autoConfigureDistance = automatic;
    Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly)
{
    _maxDistanceOnly = maxOnly;
    Rebuild();
}

} // namespace engine
