/*
 * Derives one uniform scale from the screen's aspect ratio and sets it as the object's local
 * scale, once at Start.
 */
#include "core/screen/UIScalerWithScreenAspect.h"

#include "core/screen/CamAdjuster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(UIScalerWithScreenAspect)

void UIScalerWithScreenAspect::Describe(engine::TypeBuilder<UIScalerWithScreenAspect>& type)
{
    type.Field("defaultScale", &UIScalerWithScreenAspect::defaultScale)
        .Field("iPhoneXScale", &UIScalerWithScreenAspect::iPhoneXScale);
}

float UIScalerWithScreenAspect::ScaleForAspect(float aspect) const
{
    constexpr float WIDE = 1.7777778f;
    if (aspect <= WIDE)
        return defaultScale;
    // Runs from 0 at 16:9 to 1 at 2:1, where the aspect is capped. An aspect of 1.8889 gives t =
    // 0.5 and, with the default fields, a scale of 0.85.
    const float t = (std::min(aspect, 2.0f) - WIDE) / 0.22222221f;
    return iPhoneXScale * t + defaultScale * (1.0f - t);
}

void UIScalerWithScreenAspect::Start()
{
    const float scale = ScaleForAspect(CamAdjuster::ScreenAspectRatio());
    GetGameObject().GetTransform().SetLocalScale({scale, scale, scale});
}
