#pragma once

#include "engine/object/Behaviour.h"

// Springs its scale toward a target each physics step and settles on it exactly.
class ScaleSnap : public engine::Behaviour
{
    ENGINE_TYPE(ScaleSnap, engine::Behaviour)
public:
    static constexpr float SETTLE = 0.01f;
    static constexpr float STIFFNESS = 0.3f;
    static constexpr float DAMPING = 0.8f;

    void SetTgtScale(float scale) { tgtScale = scale; }

    float tgtScale = 1.0f;
    float scaleVel = 0.0f;

protected:
    void FixedUpdate() override;
};
