#include "engine/physics2d/SpringJoint2D.h"

#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(SpringJoint2D)

void SpringJoint2D::Describe(TypeBuilder<SpringJoint2D>& type)
{
    type.Field("distance", &SpringJoint2D::_distance)
        .Field("autoConfigureDistance", &SpringJoint2D::_autoConfigureDistance)
        .Field("frequency", &SpringJoint2D::_frequency)
        .Field("dampingRatio", &SpringJoint2D::_dampingRatio);
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other)
{
    b2DistanceJointDef def;
    def.Initialize(&own, &other, Box2DMath::ToB2(WorldAnchor()), Box2DMath::ToB2(WorldConnectedAnchor()));
    if (_autoConfigureDistance)
        _distance = def.length;
    const float length = std::isfinite(_distance) ? std::max(_distance, b2_linearSlop) : 1.0f;
    def.length = length;
    const float frequency = std::isfinite(_frequency) ? std::max(0.0f, _frequency) : 0.0f;
    if (frequency > 0.0f)
    {
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, frequency,
                          std::isfinite(_dampingRatio) ? std::max(0.0f, _dampingRatio) : 0.0f, &own, &other);
    }
    else
    {
        def.minLength = length;
        def.maxLength = length;
    }
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

void SpringJoint2D::SetDistance(float distance)
{
    _distance = distance;
    _autoConfigureDistance = false;
    Rebuild();
}

void SpringJoint2D::SetAutoConfigureDistance(bool automatic)
{
    _autoConfigureDistance = automatic;
    Rebuild();
}

void SpringJoint2D::SetFrequency(float frequency)
{
    _frequency = frequency;
    Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio)
{
    _dampingRatio = ratio;
    Rebuild();
}

} // namespace engine
