#pragma once

#include "touch/vyx/VyxEventType.h"
#include "touch/vyx/VyxPointerEvent.h"

namespace engine
{
class GameObject;
}

// Synthetic touch events, delivered exactly as the pointer-event system delivers real ones.
class VyxCallEvent
{
public:
    VyxCallEvent() = delete;

    // A new forced event of the current event system (pointer -1).
    static VyxPointerEvent DummyPointerEventData();
    // To every enabled component of the active target that handles the event's callback, then, when recursive,
    // to each descendant.
    static void Execute(engine::GameObject* target, VyxEventType type, bool recursive,
                        VyxPointerEvent* eventData = nullptr);
    // To every object that holds a touch component, each once.
    static void ExecuteAll(VyxEventType type, VyxPointerEvent* eventData = nullptr);
};
