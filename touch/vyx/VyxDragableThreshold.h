#pragma once

#include "touch/vyx/VyxDragable.h"

// A drag that starts only once the finger has moved farther than thresholdDistance from the grab point.
class VyxDragableThreshold : public VyxDragable
{
    ENGINE_TYPE(VyxDragableThreshold, VyxDragable)
public:
    float thresholdDistance = 0.0f;
    bool thresholdOver = false; // latched for the rest of the touch

    void OnTouchEnd(engine::PointerEventData& e) override;

protected:
    void FixedUpdate() override;
};
