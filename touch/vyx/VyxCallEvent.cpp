/*
 * Sends made-up touch events through the engine's own event execution, so they arrive at the same
 * callbacks and gates in VyxBase as real input. A touch event type is first mapped to the engine's
 * pointer kind, then delivered to one object, to its whole subtree, or to each object with a touch
 * component. One event object serves a whole call, so what a handler changes in it is seen by
 * later receivers.
 */
#include "touch/vyx/VyxCallEvent.h"

#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Log.h"
#include "touch/vyx/VyxBase.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

// The reverse of the mapping in VyxBase: TouchBegan gives Down, which calls OnPointerDown, which
// dispatches TouchBegan again. The two must stay in step.
std::optional<engine::PointerEventKind> KindOf(VyxEventType type)
{
    switch (type)
    {
    case VyxEventType::TouchBegan:
        return engine::PointerEventKind::Down;
    case VyxEventType::TouchEnd:
        return engine::PointerEventKind::Up;
    case VyxEventType::Click:
        return engine::PointerEventKind::Click;
    case VyxEventType::TouchMoveBegan:
        return engine::PointerEventKind::BeginDrag;
    case VyxEventType::TouchMoveEnd:
        return engine::PointerEventKind::EndDrag;
    case VyxEventType::TouchMove:
        return engine::PointerEventKind::Drag;
    case VyxEventType::TouchDrop:
        return engine::PointerEventKind::Drop;
    case VyxEventType::TouchEnter:
        return engine::PointerEventKind::Enter;
    case VyxEventType::TouchLeave:
        return engine::PointerEventKind::Exit;
    }
    // Reached only by a value outside the listed enumerators.
    return std::nullopt;
}

void SendDown(engine::GameObject& object, VyxPointerEvent& eventData, engine::PointerEventKind kind)
{
    // Depth first, each child before its own children. The count is read anew on each pass, as a
    // handler may change it.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (engine::GameObject* child = object.Child(i))
        {
            engine::ExecuteEvents::Execute(child, eventData, kind);
            SendDown(*child, eventData, kind);
        }
}

} // namespace

VyxPointerEvent VyxCallEvent::DummyPointerEventData()
{
    return VyxPointerEvent(engine::EventSystem::Current());
}

void VyxCallEvent::Execute(engine::GameObject* target, VyxEventType type, bool recursive, VyxPointerEvent* eventData)
{
    const std::optional<engine::PointerEventKind> kind = KindOf(type);
    if (!kind)
    {
        engine::Log::Warning("This EventType is not supported.");
        return;
    }
    if (!target)
        return;
    VyxPointerEvent dummy = DummyPointerEventData();
    // A caller's event is used as it is, so it skips the owner test only if its own force flag is
    // set.
    VyxPointerEvent& data = eventData ? *eventData : dummy;
    engine::ExecuteEvents::Execute(target, data, *kind);
    if (recursive)
        SendDown(*target, data, *kind);
}

void VyxCallEvent::ExecuteAll(VyxEventType type, VyxPointerEvent* eventData)
{
    VyxPointerEvent dummy = DummyPointerEventData();
    VyxPointerEvent& data = eventData ? *eventData : dummy;
    std::vector<engine::Ref<engine::GameObject>> objects;
    // Objects are collected before anything is sent, so handlers cannot disturb the search. An
    // object with three touch components is listed once, as one Execute already reaches them all.
    for (const VyxBase* component : engine::FindObjectsOfType<VyxBase>())
    {
        engine::GameObject* object = &component->GetGameObject();
        if (std::none_of(objects.begin(), objects.end(), [&](const auto& o) { return o.Get() == object; }))
            objects.emplace_back(object);
    }
    for (const auto& object : objects)
        if (object)
            Execute(object.Get(), type, false, &data);
}
