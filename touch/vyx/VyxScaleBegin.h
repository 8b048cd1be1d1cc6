#pragma once

#include "touch/vyx/VyxCommon.h"

// A press scales the object evenly to a set size; paired with VyxScaleEnd, which sets it back on release.
class VyxScaleBegin : public VyxCommon
{
    ENGINE_TYPE(VyxScaleBegin, VyxCommon)
public:
    float defScale = 1.1f;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
