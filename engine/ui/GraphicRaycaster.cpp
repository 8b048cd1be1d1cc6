/*
 * Tests a screen point against the graphics of the canvas on the same object and appends a record
 * for each hit. Layout is brought up to date first, then each graphic passes filters for state,
 * canvas, groups and area. The records carry the sort keys by which hits from different sources
 * can be compared.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

ENGINE_DEFINE_TYPE(GraphicRaycaster)

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>&) {}

Camera* GraphicRaycaster::EventCamera() const
{
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& results)
{
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled())
        return;
    // Hits are tested against current rectangles, even if the screen or a layout changed since the
    // last update.
    canvas->UpdateLayout();
    Camera* camera = canvas->EventCamera();
    // A camera-space canvas can be hit only through an active camera whose pixel area holds the
    // point.
    if (canvas->renderMode == RenderMode::ScreenSpaceCamera &&
        (!camera || !camera->IsActiveAndEnabled() || !camera->PixelRect().Contains(screenPosition)))
        return;
    // Depth-first order is drawing order, so a later graphic lies in front.
    const std::vector<Graphic*> graphics = GetGameObject().GetComponentsInChildren<Graphic>();
    for (std::size_t i = 0; i < graphics.size(); ++i)
    {
        Graphic* g = graphics[i];
        // Graphics below a nested canvas are found by the search too, but belong to that canvas
        // and are skipped here.
        if (!g->IsActiveAndEnabled() || !g->raycastTarget || g->GetCanvas() != canvas)
            continue;
        const RectTransform* rect = g->GetRectTransform();
        if (!rect || !CanvasGroup::BlocksRaycastsAt(g->GetGameObject()) ||
            !rect->ContainsScreenPoint(screenPosition, camera))
            continue;
        RaycastResult hit;
        hit.gameObject.Reset(&g->GetGameObject());
        hit.module.Reset(this);
        // The index counts skipped graphics as well; only its order matters, and a higher one lies
        // in front.
        hit.depth = static_cast<int>(i);
        hit.sortingLayer = canvas->SortingLayerIndex();
        hit.sortingOrder = canvas->sortingOrder;
        hit.screenPosition = screenPosition;
        hit.worldNormal = -g->GetTransform().Forward();
        // Past the test above, a missing camera means that the canvas is not in camera space.
        if (camera)
        {
            hit.pass = RaycastPass::Sorted;
            hit.cameraDepth = camera->depth;
            glm::vec2 local;
            rect->ScreenPointToLocalPoint(screenPosition, camera, local);
            hit.worldPosition = g->GetTransform().TransformPoint({local, 0.0f});
            hit.distance = camera->WorldToCameraSpace(hit.worldPosition).z;
        }
        else
        {
            hit.pass = RaycastPass::Overlay;
            // An overlay canvas is laid out in screen pixels, so the screen point already is the
            // world x and y.
            hit.worldPosition = {screenPosition, g->GetTransform().Position().z};
        }
        results.push_back(hit);
    }
}

} // namespace engine
