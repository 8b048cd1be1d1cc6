#pragma once

#include "engine/object/Behaviour.h"

// Scales its object down on screens wider than 16:9, reaching `iPhoneXScale` at 2:1 and beyond.
class UIScalerWithScreenAspect : public engine::Behaviour
{
    ENGINE_TYPE(UIScalerWithScreenAspect, engine::Behaviour)
public:
    float defaultScale = 1.0f;
    float iPhoneXScale = 0.7f;

    float ScaleForAspect(float aspect) const;

protected:
    void Start() override;
};
