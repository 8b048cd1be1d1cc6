#pragma once

#include "engine/input/BaseRaycaster.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

// On a camera: hits the 2D colliders (triggers included) under the pointer. Each hit sorts by the sorting
// layer and order of its object's renderer (or sorting group), then by distance from the camera.
class Physics2DRaycaster final : public BaseRaycaster
{
    ENGINE_TYPE(Physics2DRaycaster, BaseRaycaster)
public:
    int eventMask = -1; // object layers that can be hit, one bit each, within the camera's culling mask

    void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
};

} // namespace engine
