#pragma once

#include "engine/input/BaseRaycaster.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

class Canvas;

// On a canvas: the graphics under the pointer, frontmost (last drawn) first. Overlay canvases come before the
// scene; camera-space canvases sort with the 2D colliders by the canvas's sorting layer and order.
class GraphicRaycaster final : public BaseRaycaster
{
    ENGINE_TYPE(GraphicRaycaster, BaseRaycaster)
public:
    void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
};

} // namespace engine
