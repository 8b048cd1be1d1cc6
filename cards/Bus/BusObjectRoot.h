#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class BusBody;

// A layer of scenery moved by the bus's speed, which grows while the bus is held and falls when it is let go.
// Speeds are world units a rendered frame.
class BusObjectRoot : public engine::Behaviour
{
    ENGINE_TYPE(BusObjectRoot, engine::Behaviour)
public:
    static constexpr float TILT_RATE = -0.2f;

    engine::Ref<BusBody> body;
    float acc = 0.01f;
    float maxVel = 0.1f;
    float curVel = 0.0f;

    static float DeviceAccelarationRate();
    float MaxVel() const { return maxVel + DeviceAccelarationRate(); }

protected:
    void Update() override;
};
