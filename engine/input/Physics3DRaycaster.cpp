/*
 * Casts a single ray from the camera through the pointer and appends at most one result, for the
 * hit physics returns. Nothing is added when the camera is absent, inactive, drawing into a
 * texture or doesn't cover the point.
 */
#include "engine/input/Physics3DRaycaster.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Camera.h"

namespace engine
{

ENGINE_DEFINE_TYPE(Physics3DRaycaster)

void Physics3DRaycaster::Describe(TypeBuilder<Physics3DRaycaster>& type)
{
    type.Field("eventMask", &Physics3DRaycaster::eventMask);
}

Camera* Physics3DRaycaster::EventCamera() const
{
    return GetComponent<Camera>();
}

void Physics3DRaycaster::Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results)
{
    Camera* camera = EventCamera();
    if (!camera || !camera->IsActiveAndEnabled() || camera->targetTexture ||
        !camera->PixelRect().Contains(screenPosition))
        return;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    // Both masks must allow a layer for it to be hit.
    const RaycastHit3D hit =
        Physics3D::Raycast(Ray3D{ray.origin, ray.direction}, camera->farClipPlane - camera->nearClipPlane,
                           eventMask & camera->cullingMask);
    if (!hit || !hit.collider->IsActiveAndEnabled())
        return;
    RaycastResult result;
    result.gameObject.Reset(hit.Object());
    result.module.Reset(this);
    result.pass = RaycastPass::Physics3D;
    result.cameraDepth = camera->depth;
    // The cast is only far minus near long, so its distance is taken from the near plane: near 0.3
    // and a hit at 4.7 give 5 from the camera.
    result.distance = hit.distance + camera->nearClipPlane;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.screenPosition = screenPosition;
    results.push_back(result);
}

} // namespace engine
