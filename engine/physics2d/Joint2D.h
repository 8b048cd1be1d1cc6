#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>

class b2Body;
class b2Joint;
class b2World;
struct b2DistanceJointDef;
struct b2JointDef;
struct b2Vec2;

namespace engine
{

class Rigidbody2D;

struct JointMotor2D
{
    float motorSpeed = 0.0f;         // degrees per second (hinge, wheel) or units per second (slider)
    float maxMotorTorque = 10000.0f; // the most torque (or force) the motor may use
    template <typename B>
    static void DescribeRecord(B& b)
    {
        b.Field("motorSpeed", &JointMotor2D::motorSpeed).Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
    }
};

// Joins its object's body to the connected body, or to the world when there is none. Anchors are in the own
// object's local space; the connected anchor is in the connected body's local space, or a world point when
// connected to the world. With auto-configure on, the connected anchor is taken where the anchor lies when the
// joint is made. Switching the joint off takes it out of the world; on again makes it anew.
class Joint2D : public Behaviour
{
    ENGINE_TYPE(Joint2D, Behaviour)
public:
    ~Joint2D() override;

    Rigidbody2D* AttachedRigidbody() const;
    Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    glm::vec2 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec2 anchor);
    glm::vec2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(glm::vec2 anchor);
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    glm::vec2 WorldAnchor() const;
    glm::vec2 WorldConnectedAnchor() const; // the connected anchor as a world point, whatever its space
    bool InWorld() const { return _joint != nullptr; }

    // The world's side.
    void Sync();
    void BodyLeaving(b2Body* body);
    void DropJoint() { _joint = nullptr; }

protected:
    Joint2D() = default;
    // Makes the Box2D joint between `own` and `other` (the ground body when connected to the world).
    virtual b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) = 0;
    b2Joint* Native() const { return _joint; }
    void Rebuild(); // a field the joint is made from changed
    b2Body* OwnBody() const;
    b2Body* OtherBody() const;
    glm::vec2 AnchorOn(const b2Body& body) const;          // the anchor in a body's frame
    glm::vec2 ConnectedAnchorOn(const b2Body& body) const; // likewise the connected anchor
    // For a joint pinned at its anchors: the other body as Box2D's body A, the own body as B, each anchor in its
    // body's frame (`localAnchorA`, `localAnchorB` are the definition's), and whether the two collide.
    void Pin(b2JointDef& def, b2Vec2& localAnchorA, b2Vec2& localAnchorB, b2Body& own, b2Body& other) const;
    // For a joint holding its anchors apart: made between where they lie now; with `autoConfigure`, `distance` is
    // first taken from there. The length set is never below Box2D's slop; a distance that is not finite reads as 1.
    void InitDistance(b2DistanceJointDef& def, b2Body& own, b2Body& other, bool autoConfigure, float& distance) const;

    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 _anchor{0.0f};
    glm::vec2 _connectedAnchor{0.0f};
    bool _autoConfigureConnectedAnchor = true;

private:
    void DestroyJoint();

    Ref<Rigidbody2D> _connectedBody;
    bool _enableCollision = false;
    b2Joint* _joint = nullptr; // made in Sync, destroyed here
    bool _warned = false;
    bool _registered = false;
};

} // namespace engine
