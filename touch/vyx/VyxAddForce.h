#pragma once

#include "touch/vyx/VyxCommon.h"

#include <glm/vec2.hpp>

// A press pushes the object's 2D body, by a set force or by one turned to a random direction.
class VyxAddForce : public VyxCommon
{
    ENGINE_TYPE(VyxAddForce, VyxCommon)
public:
    bool isRandom = false;
    // Random: x scales the sine and y the cosine of an angle drawn in [0, 360] degrees.
    glm::vec2 forceVec{0.0f, 0.0f};

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
