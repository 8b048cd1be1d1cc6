#pragma once

#include "engine/object/Behaviour.h"

// Matches its canvas to the screen's width up to 16:9 and to its height on wider screens, once, when created.
class CanvasScaleMatchModifier : public engine::Behaviour
{
    ENGINE_TYPE(CanvasScaleMatchModifier, engine::Behaviour)
public:
    static constexpr float WIDE_ASPECT = 1.7777778f; // 16/9

    static float MatchForAspect(float aspect) { return aspect <= WIDE_ASPECT ? 0.0f : 1.0f; }

protected:
    void Awake() override;
};
