#pragma once

#include "touch/vyx/VyxCommon.h"

// A torque spring towards a target rotation; the body's own angular drag settles it.
class VyxRotationSnap : public VyxCommon
{
    ENGINE_TYPE(VyxRotationSnap, VyxCommon)
public:
    float tgtRotation = 0.0f; // degrees
    float rate = 1.0f;
    bool nearDirection = false; // turn the short way round

    void SetTgtRotation(float degrees) { tgtRotation = degrees; }

protected:
    void FixedUpdate() override;
};
