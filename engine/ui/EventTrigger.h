#pragma once

#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/HandlerList.h"

#include <vector>

namespace engine
{

// One relayed callback and the handlers it runs, each given the pointer's record.
struct EventTriggerEntry
{
    PointerEventKind eventID = PointerEventKind::Click;
    HandlerList<PointerEventData*> callback;

    static void DescribeRecord(RecordBuilder<EventTriggerEntry>& record);
};

// Forwards any pointer callback of its object to the handler lists bound for it, in entry order.
class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler
{
    ENGINE_TYPE(EventTrigger, Behaviour)
public:
    std::vector<EventTriggerEntry> triggers;

    // The handler list of a kind, made when missing (for listeners added in code).
    HandlerList<PointerEventData*>& Entry(PointerEventKind kind);

    void OnPointerEnter(PointerEventData& e) override { Relay(PointerEventKind::Enter, e); }
    void OnPointerExit(PointerEventData& e) override { Relay(PointerEventKind::Exit, e); }
    void OnPointerDown(PointerEventData& e) override { Relay(PointerEventKind::Down, e); }
    void OnPointerUp(PointerEventData& e) override { Relay(PointerEventKind::Up, e); }
    void OnPointerClick(PointerEventData& e) override { Relay(PointerEventKind::Click, e); }
    void OnBeginDrag(PointerEventData& e) override { Relay(PointerEventKind::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Relay(PointerEventKind::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Relay(PointerEventKind::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Relay(PointerEventKind::Drop, e); }

private:
    void Relay(PointerEventKind kind, PointerEventData& e);
};

} // namespace engine
