/*
 * Drags a body toward a world point through a Box2D mouse joint whose other end is the world's
 * ground body. CreateJoint settles the target, grips the body at its anchor and then moves the
 * target away. Target and maximum force can change on a live joint; frequency and damping ratio
 * feed a stiffness worked out in CreateJoint, so they need Rebuild.
 */
#include "engine/physics2d/TargetJoint2D.h"

#include "PhysicsWorld2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

namespace engine
{
ENGINE_DEFINE_TYPE(TargetJoint2D)

void TargetJoint2D::Describe(TypeBuilder<TargetJoint2D>& type)
{
    type.Field("target", &TargetJoint2D::_target)
        .Field("autoConfigureTarget", &TargetJoint2D::_autoConfigureTarget)
        .Field("maxForce", &TargetJoint2D::_maxForce)
        .Field("frequency", &TargetJoint2D::_frequency)
        .Field("dampingRatio", &TargetJoint2D::_dampingRatio);
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body&)
{
    // Happens once: with the flag cleared, a later rebuild keeps the target rather than moving it
    // to wherever the anchor has got to.
    if (_autoConfigureTarget)
    {
        _target = WorldAnchor();
        _autoConfigureTarget = false;
    }
    b2MouseJointDef def;
    def.bodyA = PhysicsWorld2D::Get().Ground();
    def.bodyB = &own;
    const glm::vec2 anchor = WorldAnchor();
    // A target that is not finite falls back to the anchor, so the body is held where it is.
    const glm::vec2 target = Box2DMath::Finite(_target) ? _target : anchor;
    // The joint grabs the body where its first target lies: the anchor; then it pulls toward the target.
    def.target = Box2DMath::ToB2(anchor);
    def.maxForce = Box2DMath::NonNegative(_maxForce);
    b2LinearStiffness(def.stiffness, def.damping, Box2DMath::NonNegative(_frequency),
                      Box2DMath::NonNegative(_dampingRatio), def.bodyA, &own);
    b2Joint* joint = world.CreateJoint(&def);
    static_cast<b2MouseJoint*>(joint)->SetTarget(Box2DMath::ToB2(target));
    return joint;
}

void TargetJoint2D::SetTarget(glm::vec2 target)
{
    if (!Box2DMath::Finite(target))
        return;
    _target = target;
    // Without this, a target set before the joint exists would be overwritten by the anchor in
    // CreateJoint.
    _autoConfigureTarget = false;
    if (auto* joint = static_cast<b2MouseJoint*>(Native()))
        joint->SetTarget(Box2DMath::ToB2(target));
}

void TargetJoint2D::SetMaxForce(float force)
{
    _maxForce = force;
    if (auto* joint = static_cast<b2MouseJoint*>(Native()))
        joint->SetMaxForce(Box2DMath::NonNegative(force));
}

void TargetJoint2D::SetFrequency(float frequency)
{
    _frequency = frequency;
    Rebuild();
}

void TargetJoint2D::SetDampingRatio(float ratio)
{
    _dampingRatio = ratio;
    Rebuild();
}

} // namespace engine
