#pragma once

#include "engine/physics2d/Joint2D.h"

namespace engine
{

// Holds the anchors `distance` apart, or at most that far apart with `maxDistanceOnly` (a rope).
class DistanceJoint2D final : public Joint2D
{
    ENGINE_TYPE(DistanceJoint2D, Joint2D)
public:
    DistanceJoint2D() = default;

    float Distance() const { return _distance; }
    void SetDistance(float distance);
    bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool automatic);
    bool MaxDistanceOnly() const { return _maxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;

private:
    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
    bool _maxDistanceOnly = false;
};

} // namespace engine
