#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec3.hpp>

namespace engine
{
class LineRenderer;
}

// Draws the finger's path as a line from press to release, one vertex each time the finger has moved far enough.
class VyxLineDrawer : public VyxCommon
{
    ENGINE_TYPE(VyxLineDrawer, VyxCommon)
public:
    engine::Ref<engine::LineRenderer> line; // of the object or a descendant, found just before the first frame
    int curIndex = 0;
    glm::vec3 prevPos{0.0f};
    float vertDistance = 0.1f; // world units between vertices; not scene data

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchMove(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
