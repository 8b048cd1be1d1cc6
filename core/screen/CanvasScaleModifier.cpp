/*
 * Chooses one of two authored reference resolutions by the screen's aspect type and writes it to
 * the referenced CanvasScaler at Start.
 */
#include "core/screen/CanvasScaleModifier.h"

#include "core/screen/CamAdjuster.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasScaler.h"

ENGINE_DEFINE_TYPE(CanvasScaleModifier)

void CanvasScaleModifier::Describe(engine::TypeBuilder<CanvasScaleModifier>& type)
{
    type.Field("canvasScaler", &CanvasScaleModifier::canvasScaler)
        .Field("size4x3", &CanvasScaleModifier::size4x3)
        .Field("size16x9", &CanvasScaleModifier::size16x9);
}

void CanvasScaleModifier::Start()
{
    engine::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": CanvasScaleModifier has no canvasScaler");
        return;
    }
    // The limit lies just under 16:9, so a 16:10 screen (1.6) still takes size4x3, while 16:9 and
    // wider take size16x9.
    const bool wide = CamAdjuster::ScreenAspectType() == CamAdjuster::AspectType::Ratio16x9;
    scaler->referenceResolution = wide ? size16x9 : size4x3;
}
