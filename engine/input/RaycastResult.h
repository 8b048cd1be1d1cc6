#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{

class BaseRaycaster;
class GameObject;

// Which pass of the hit order a result belongs to: overlay canvases, then camera-space canvases and 2D
// colliders together, then 3D colliders.
enum class RaycastPass
{
    Overlay = 0,
    Sorted = 1,
    Physics3D = 2
};

// One object under a pointer, as a ray caster found it.
struct RaycastResult
{
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    RaycastPass pass = RaycastPass::Sorted;
    float cameraDepth = 0.0f; // the module camera's drawing depth; later cameras are in front
    int sortingLayer = 0;     // position in the sorting-layer table
    int sortingOrder = 0;
    float distance = 0.0f; // from the camera, world units
    int depth = 0;         // drawing position inside a canvas: higher is in front
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};

    bool IsValid() const { return gameObject.IsAlive(); }
};

} // namespace engine
