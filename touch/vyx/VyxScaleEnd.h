#pragma once

#include "touch/vyx/VyxCommon.h"

// A release scales the object evenly to a set size, usually its resting one.
class VyxScaleEnd : public VyxCommon
{
    ENGINE_TYPE(VyxScaleEnd, VyxCommon)
public:
    float defScale = 1.1f;

    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
