/*
 * Counts down game time from a press and fires once when it falls below zero, unless a release
 * stops it first.
 */
#include "touch/vyx/VyxLongTapHandler.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(VyxLongTapHandler)

void VyxLongTapHandler::Describe(engine::TypeBuilder<VyxLongTapHandler>& type)
{
    type.Field("timeSetting", &VyxLongTapHandler::timeSetting)
        .Field("_longTapEvent", &VyxLongTapHandler::_longTapEvent);
}

void VyxLongTapHandler::OnTouchBegan(engine::PointerEventData&)
{
    pressing = true;
    // Each press starts the full time again, so short holds do not add up.
    timer = timeSetting;
}

void VyxLongTapHandler::OnTouchEnd(engine::PointerEventData&)
{
    pressing = false;
}

void VyxLongTapHandler::Update()
{
    if (!pressing)
        return;
    timer -= engine::Time::deltaTime();
    // Exactly 0 still waits for the next frame.
    if (timer >= 0.0f)
        return;
    // Cleared first: a handler may press again or destroy the object.
    pressing = false;
    _longTapEvent.Invoke();
}
