#pragma once

#include "engine/object/Behaviour.h"

// The trunk: its hinge lets it swing 20 degrees either way of the angle it was placed at.
class ElephantNose : public engine::Behaviour
{
    ENGINE_TYPE(ElephantNose, engine::Behaviour)
public:
    static constexpr float SWING_DEGREES = 20.0f;

protected:
    void Start() override;
};
