#pragma once

#include "engine/object/Behaviour.h"

// The doll running away: it moves right at a steady speed while it is shown.
class KoboshiMofliRun : public engine::Behaviour
{
    ENGINE_TYPE(KoboshiMofliRun, engine::Behaviour)
public:
    float awaySpeed = 4.0f; // units per second

protected:
    void Update() override;
};
