#pragma once

#include <glm/vec3.hpp>

namespace engine
{
class PointerEventData;
}

// Where a pointer event lies in the world.
class VyxExtendMethod
{
public:
    VyxExtendMethod() = delete;

    // The hit point when the ray cast hit something, else the screen point unprojected by the press camera at
    // the pressed object's depth (the world plane z = 0 when nothing is pressed).
    static glm::vec3 GetWorldPosition(const engine::PointerEventData* eventData);
    static glm::vec3 GetWorldNormal(const engine::PointerEventData* eventData);
    // The movement of this dispatch at depth 0 through the press camera.
    static glm::vec3 GetWorldDelta(const engine::PointerEventData* eventData);
    // The pointer at depth 0 less the pressed object's world position.
    static glm::vec3 GetWorldDistance(const engine::PointerEventData* eventData);
};
