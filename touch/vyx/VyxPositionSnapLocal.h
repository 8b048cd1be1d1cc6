#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec2.hpp>

// A spring towards a target in the parent's space; it never rests and never sets the position itself.
class VyxPositionSnapLocal : public VyxCommon
{
    ENGINE_TYPE(VyxPositionSnapLocal, VyxCommon)
public:
    glm::vec2 defPos{0.0f};
    glm::vec2 tgtPos{0.0f}; // the parent's space
    float snapForce = 100.0f;
    float snapAreaRad = 2.0f;
    bool isSnapping = true;
    bool positionOnCreate = false;

    void SetTgtPosition();

protected:
    void Awake() override;
    void FixedUpdate() override;
};
