/*
 * Finds the 2D colliders under a screen point and appends one result for each that passes the
 * layer, body and clip-plane tests. Candidates come from a physics point query when an
 * orthographic camera looks along z, and otherwise from a scan of the scene's colliders, each
 * tested where the ray crosses its own z plane. Results stay in candidate order; the sorting
 * fields and distance filled in here are what they can be ordered by.
 */
#include "engine/input/Physics2DRaycaster.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

#include <cmath>

namespace engine
{
namespace
{

// The sorting a collider's object is drawn with: its sorting group, else its renderer, else the default layer.
void SortingOf(const GameObject& object, RaycastResult& result)
{
    // The nearest enabled group wins, starting with the object itself, and disabled ones are
    // passed over. A renderer with order 7 under a parent whose group has order 2 therefore
    // reports 2, not 7.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const SortingGroup* group = o->GetComponent<SortingGroup>(); group && group->Enabled())
        {
            result.sortingLayer = SortingLayers::IndexOf(group->sortingLayerName);
            result.sortingOrder = group->sortingOrder;
            return;
        }
    if (const Renderer* renderer = object.GetComponent<Renderer>())
    {
        result.sortingLayer = renderer->SortingLayerIndex();
        result.sortingOrder = renderer->sortingOrder;
        return;
    }
    result.sortingLayer = SortingLayers::IndexOf(SortingLayers::DEFAULT);
    result.sortingOrder = 0;
}

bool Hittable(const Collider2D& collider, int mask)
{
    if (!collider.IsActiveAndEnabled() || !collider.InWorld())
        return false;
    const int layer = collider.GetGameObject().Layer();
    // The range test must precede the shift, which is undefined for negative counts or counts of
    // 32 and up. A mask of 5 lets layers 0 and 2 through but not 1.
    if (layer < 0 || layer >= 32 || ((mask >> layer) & 1) == 0)
        return false;
    // A collider without a body can be hit; one whose body isn't simulated can't.
    const Rigidbody2D* body = collider.AttachedRigidbody();
    return !body || body->Simulated();
}

} // namespace

ENGINE_DEFINE_TYPE(Physics2DRaycaster)

void Physics2DRaycaster::Describe(TypeBuilder<Physics2DRaycaster>& type)
{
    type.Field("eventMask", &Physics2DRaycaster::eventMask);
}

Camera* Physics2DRaycaster::EventCamera() const
{
    return GetComponent<Camera>();
}

void Physics2DRaycaster::Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results)
{
    Camera* camera = EventCamera();
    // A camera that draws into a texture has no place on the screen for the pointer to be over.
    if (!camera || !camera->IsActiveAndEnabled() || camera->targetTexture ||
        !camera->PixelRect().Contains(screenPosition))
        return;
    const int mask = eventMask & camera->cullingMask;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    // Each collider is hit where the ray crosses its own plane. For an orthographic camera that is the same point
    // in x and y for all of them, so the world's point query finds the candidates.
    std::vector<Collider2D*> candidates;
    // For a unit direction this allows a tilt of roughly 0.8 degrees, facing either way along z.
    // With more tilt the crossing point moves with each collider's z, and one point query can't
    // serve them all.
    const bool straight = camera->orthographic && std::abs(ray.direction.z) > 0.9999f;
    if (straight)
        candidates = Physics2D::OverlapPointAll({ray.origin.x, ray.origin.y}, QueryFilter2D(mask, true));
    else
        candidates = FindObjectsOfType<Collider2D>();
    for (Collider2D* collider : candidates)
    {
        if (!Hittable(*collider, mask))
            continue;
        const float z = collider->GetTransform().Position().z;
        // A ray parallel to the collider's plane never crosses it, and the division below would be
        // by zero.
        if (ray.direction.z == 0.0f)
            continue;
        // With the origin at z -10, direction z 1 and a collider at z 5, t is 15.
        const float t = (z - ray.origin.z) / ray.direction.z;
        const glm::vec3 point = ray.origin + ray.direction * t;
        // Depth in camera space, not length along the ray, so that it compares directly with the
        // clip planes.
        const float distance = camera->WorldToCameraSpace(point).z;
        if (distance < camera->nearClipPlane || distance > camera->farClipPlane)
            continue;
        // In the straight case the point query has already made this test.
        if (!straight && !collider->OverlapPoint({point.x, point.y}))
            continue;
        RaycastResult hit;
        hit.gameObject.Reset(&collider->GetGameObject());
        hit.module.Reset(this);
        hit.pass = RaycastPass::Sorted;
        hit.cameraDepth = camera->depth;
        SortingOf(collider->GetGameObject(), hit);
        hit.distance = distance;
        hit.worldPosition = point;
        hit.worldNormal = -camera->GetTransform().Forward();
        hit.screenPosition = screenPosition;
        results.push_back(hit);
    }
}

} // namespace engine
