/*
 * Both constructors leave forceEventCall true, with or without an event system.
 */
#include "touch/vyx/VyxPointerEvent.h"

VyxPointerEvent::VyxPointerEvent() = default;

VyxPointerEvent::VyxPointerEvent(engine::EventSystem* system) : engine::PointerEventData(system) {}
