#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Touching this object drags another one.
class VyxDragableOther : public VyxDragable
{
    ENGINE_TYPE(VyxDragableOther, VyxDragable)
public:
    engine::Ref<VyxBase> dragTarget;
    bool directTransform = false; // place the target under the finger instead of pulling its body
    bool releaseToRuturnPos = false;
    glm::vec3 tgtDefPos{0.0f}; // the target's world position at creation

    void InitDrag() override;
    void DragUpdate() override;
    glm::vec2 CalcDistance() override;
    void OnTouchEnd(engine::PointerEventData& e) override;
};
