/*
 * Writes the safe area into the anchors of a RectTransform and sets the sorting order of a Canvas,
 * both on its own object. The two steps are independent: a missing component logs a warning and
 * the other step still runs.
 */
#include "core/screen/CanvasPropertyOverrider.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(CanvasPropertyOverrider)

void CanvasPropertyOverrider::Describe(engine::TypeBuilder<CanvasPropertyOverrider>& type)
{
    type.Field("isSafeCanvas", &CanvasPropertyOverrider::isSafeCanvas)
        .Field("additionalSortingOrder", &CanvasPropertyOverrider::additionalSortingOrder)
        .Operation("UpdateCanvasProperty", &CanvasPropertyOverrider::UpdateCanvasProperty);
}

void CanvasPropertyOverrider::UpdateCanvasProperty(int rootSortingOrder)
{
    engine::Log::Info("koko");
    if (isSafeCanvas)
    {
        if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
        {
            const engine::Rect area = engine::Screen::SafeArea();
            const glm::vec2 screen(engine::Screen::Size());
            // Anchors are fractions, so pixels are divided by the screen's size: an area from 100
            // to 1900 on a 2000 pixel width gives 0.05 and 0.95.
            rect->anchorMin = area.Min() / screen;
            rect->anchorMax = area.Max() / screen;
            rect->Apply();
        }
        else
            engine::Log::RuntimeWarning("CanvasPropertyOverrider on " + GetGameObject().Path() +
                                        " has no RectTransform to fit into the safe area");
    }
    // The order is computed afresh from the caller's value, so repeated calls with the same root
    // order give the same result.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>())
        canvas->sortingOrder = rootSortingOrder + additionalSortingOrder;
    else
        engine::Log::RuntimeWarning("CanvasPropertyOverrider on " + GetGameObject().Path() + " has no Canvas");
}
