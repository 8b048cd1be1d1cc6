/*
 * Turns distance, frequency and damping ratio into a Box2D distance joint, either springy or
 * rigid. The settings are read only in CreateJoint, so each setter stores its field and calls
 * Rebuild. A frequency that is negative or not finite counts as 0 and so gives the rigid form.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

#include <cfloat>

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
    InitDistance(def, own, other, _autoConfigureDistance, _distance);
    const float frequency = Box2DMath::NonNegative(_frequency);
    if (frequency > 0.0f)
    {
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        // Stiffness grows with the mass and the square of the frequency: 1 Hz with mass 1 against
        // a static body gives about 39.5. A damping ratio of 0 gives no damping.
        b2LinearStiffness(def.stiffness, def.damping, frequency, Box2DMath::NonNegative(_dampingRatio), &own, &other);
    }
    else
    {
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::SetDistance(float distance)
{
    _distance = distance;
    // Off, or the next CreateJoint would still ask for an automatic distance.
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
