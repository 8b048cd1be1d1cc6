/*
 * Picks a width or height match from the aspect ratio at creation and writes it to the
 * CanvasScaler on the same object. If the value changes, it lays the canvas out at once instead of
 * waiting for the regular step.
 */
#include "core/screen/CanvasScaleMatchModifier.h"

#include "core/screen/CamAdjuster.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(CanvasScaleMatchModifier)

void CanvasScaleMatchModifier::Describe(engine::TypeBuilder<CanvasScaleMatchModifier>&) {}

void CanvasScaleMatchModifier::Awake()
{
    engine::CanvasScaler* scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
    if (!scaler)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() +
                                    ": CanvasScaleMatchModifier has no CanvasScaler on its object");
        return;
    }
    const float target = MatchForAspect(CamAdjuster::ScreenAspectRatio());
    const float current = scaler->matchWidthOrHeight;
    // The tolerance scales with the larger value: 0.5 against 0 allows 5e-7. When both are 0 the
    // tiny floor takes over.
    const float tolerance = std::max(1e-6f * std::max(std::abs(current), std::abs(target)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    if (std::abs(current - target) <= tolerance)
        return;
    scaler->matchWidthOrHeight = target;
    // The canvas would pick the new match up only at its next late step; the scene's first frame must see it.
    if (engine::Canvas* canvas = GetGameObject().GetComponent<engine::Canvas>())
        canvas->UpdateLayout();
    // Runs after the canvas has updated, so that the children are laid out with the new scale.
    if (engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
