#pragma once

#include "cards/Bus/BusPositionState.h"
#include "engine/object/Behaviour.h"

// A piece of scenery that wraps around: past maxPos on the right it comes back in at minPos.
class BusObject : public engine::Behaviour
{
    ENGINE_TYPE(BusObject, engine::Behaviour)
public:
    BusPositionState relatedPosition = BusPositionState::FUJI;
    float minPos = -20.0f;
    float maxPos = 100.0f;

    bool WillLoop() const;
    virtual void Loop();

protected:
    void Update() override;
};
