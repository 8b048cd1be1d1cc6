#pragma once

#include "touch/vyx/VyxCommon.h"

// A damped spring on the local scale that settles exactly on the target.
class VyxScaleSnap : public VyxCommon
{
    ENGINE_TYPE(VyxScaleSnap, VyxCommon)
public:
    static constexpr float REST = 0.01f;

    float tgtScale = 1.0f;
    float scaleVel = 0.0f;
    float snapRate = 0.3f;
    float dragRate = 0.8f;

    void SetTgtScale(float scale) { tgtScale = scale; }

protected:
    void FixedUpdate() override;
};
