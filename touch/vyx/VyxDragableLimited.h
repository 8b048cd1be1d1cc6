#pragma once

#include "touch/vyx/VyxDragable.h"

#include <glm/vec2.hpp>

// A drag held inside a world-space rectangle around defPos; the axis flags tell that the finger is beyond it.
class VyxDragableLimited : public VyxDragable
{
    ENGINE_TYPE(VyxDragableLimited, VyxDragable)
public:
    glm::vec2 defPos{0.0f};
    glm::vec2 limitDistance{0.0f}; // half-extents; zero holds the object still
    bool setDefaultOnCreate = true;
    bool isLimitX = false;
    bool isLimitY = false;

    void SetLimitArea(glm::vec2 halfExtents) { limitDistance = halfExtents; }

    void InitDrag() override;
    glm::vec2 CalcDistance() override;
    void OnTouchEnd(engine::PointerEventData& e) override;

protected:
    // Clamps an offset from defPos to the rectangle, noting on which axes it was cut.
    glm::vec2 ClampToLimit(glm::vec2 offset);
};
