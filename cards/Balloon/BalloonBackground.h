#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class BalloonMain;

// The scenery sliding down as the balloon climbs.
class BalloonBackground : public engine::Behaviour
{
    ENGINE_TYPE(BalloonBackground, engine::Behaviour)
public:
    float posDiffRate = 0.0f; // units of movement a unit of altitude

protected:
    void Update() override;

private:
    engine::Ref<BalloonMain> _main;
};
