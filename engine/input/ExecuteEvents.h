#pragma once

#include "engine/object/TypeFwd.h"

#include <span>

namespace engine
{

class Component;
class GameObject;
class PointerEventData;

enum class PointerEventKind
{
    Enter,
    Exit,
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop
};
ENGINE_ENUM_NAMES(PointerEventKind, {PointerEventKind::Enter, "Enter"}, {PointerEventKind::Exit, "Exit"},
                  {PointerEventKind::Down, "Down"}, {PointerEventKind::Up, "Up"}, {PointerEventKind::Click, "Click"},
                  {PointerEventKind::BeginDrag, "BeginDrag"}, {PointerEventKind::Drag, "Drag"},
                  {PointerEventKind::EndDrag, "EndDrag"}, {PointerEventKind::Drop, "Drop"})

// Delivery of one pointer callback to an object, exactly as the event system does it.
class ExecuteEvents
{
public:
    static bool Handles(const Component& component, PointerEventKind kind);
    // Whether an enabled component of the active object handles the callback.
    static bool CanHandle(const GameObject& object, PointerEventKind kind);
    // Calls every enabled component of the active object that handles it: classes with a lower dispatch order
    // first, otherwise in component order. Returns whether any did.
    static bool Execute(GameObject* object, PointerEventData& eventData, PointerEventKind kind);
    // The receiver: the nearest object from `object` up its hierarchy that can handle the callback.
    static GameObject* GetEventHandler(GameObject* object, PointerEventKind kind);
    // Execute on the receiver; returns it, or null when nothing up the hierarchy handles the callback.
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& eventData, PointerEventKind kind);
};

} // namespace engine
