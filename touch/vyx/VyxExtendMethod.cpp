/*
 * Turns a pointer event into world-space points and vectors without keeping state; when the event
 * or a reference it needs is missing the result is a zero vector, which a caller cannot tell from
 * a true zero.
 */
#include "touch/vyx/VyxExtendMethod.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace
{

glm::vec3 Unproject(const engine::Camera& camera, glm::vec2 screen, float depth)
{
    return camera.ScreenToWorldPoint(glm::vec3(screen, depth));
}

} // namespace

glm::vec3 VyxExtendMethod::GetWorldPosition(const engine::PointerEventData* eventData)
{
    if (!eventData)
        return glm::vec3(0.0f);
    if (eventData->pointerCurrentRaycast.IsValid())
        return eventData->pointerCurrentRaycast.worldPosition;
    const engine::Camera* camera = eventData->pressEventCamera.Get();
    if (!camera)
        return glm::vec3(0.0f);
    const float cameraZ = camera->GetTransform().Position().z;
    const engine::GameObject* pressed = eventData->pointerPress.Get();
    // With the camera at z = -10 and the pressed object at z = 2 the depth is 12; with nothing
    // pressed it is 10, which reaches z = 0 for a camera looking along +z.
    const float depth = pressed ? pressed->GetTransform().Position().z - cameraZ : -cameraZ;
    return Unproject(*camera, eventData->position, depth);
}

glm::vec3 VyxExtendMethod::GetWorldNormal(const engine::PointerEventData* eventData)
{
    return eventData ? eventData->pointerCurrentRaycast.worldNormal : glm::vec3(0.0f);
}

glm::vec3 VyxExtendMethod::GetWorldDelta(const engine::PointerEventData* eventData)
{
    const engine::Camera* camera = eventData ? eventData->pressEventCamera.Get() : nullptr;
    if (!camera)
        return glm::vec3(0.0f);
    // Subtracting two unprojected points cancels the camera's own position, which unprojecting the
    // delta alone would leave in.
    return Unproject(*camera, eventData->position, 0.0f) -
           Unproject(*camera, eventData->position - eventData->delta, 0.0f);
}

glm::vec3 VyxExtendMethod::GetWorldDistance(const engine::PointerEventData* eventData)
{
    const engine::Camera* camera = eventData ? eventData->pressEventCamera.Get() : nullptr;
    const engine::GameObject* pressed = eventData ? eventData->pointerPress.Get() : nullptr;
    if (!camera || !pressed)
        return glm::vec3(0.0f);
    return Unproject(*camera, eventData->position, 0.0f) - pressed->GetTransform().Position();
}
