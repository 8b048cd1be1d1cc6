/*
 * Converts a drag distance in centimetres to pixels with the screen's density and gives it to an
 * EventSystem, once at Start.
 */
#include "core/screen/PhysicalDragThreshold.h"

#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

ENGINE_DEFINE_TYPE(PhysicalDragThreshold)

void PhysicalDragThreshold::Describe(engine::TypeBuilder<PhysicalDragThreshold>& type)
{
    type.Field("eventSystem", &PhysicalDragThreshold::eventSystem)
        .Field("dragThresholdCM", &PhysicalDragThreshold::dragThresholdCM);
}

void PhysicalDragThreshold::Start()
{
    // An authored reference wins; the object's own component is only the fallback.
    if (!eventSystem)
        eventSystem = GetGameObject().GetComponent<engine::EventSystem>();
    engine::EventSystem* system = eventSystem.Get();
    if (!system)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": PhysicalDragThreshold finds no EventSystem");
        return;
    }
    // A screen that reports no density would get a threshold of 0, and every tap would become a drag.
    const float dpi = engine::Screen::Dpi();
    // 0.5 cm at 160 dpi is 0.5 * 160 / 2.54 = 31.5, which the cast cuts to 31 pixels.
    system->pixelDragThreshold =
        dpi > 0.0f ? static_cast<int>(dragThresholdCM * dpi / inchToCm) : engine::EventSystem::FALLBACK_DRAG_THRESHOLD;
}
