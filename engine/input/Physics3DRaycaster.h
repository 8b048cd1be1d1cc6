#pragma once

#include "engine/input/BaseRaycaster.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

// On a camera: the nearest 3D collider along the pointer's ray, behind everything 2D and UI.
class Physics3DRaycaster final : public BaseRaycaster
{
    ENGINE_TYPE(Physics3DRaycaster, BaseRaycaster)
public:
    int eventMask = -1; // object layers that can be hit, within the camera's culling mask

    void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
};

} // namespace engine
