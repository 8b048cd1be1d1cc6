/*
 * Maps pointer callbacks to handler lists kept in entries that can be set as data or added in
 * code. Relay runs every entry of the matching kind.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

void EventTriggerEntry::DescribeRecord(RecordBuilder<EventTriggerEntry>& record)
{
    record.Field("eventID", &EventTriggerEntry::eventID).Field("callback", &EventTriggerEntry::callback);
}

ENGINE_DEFINE_TYPE(EventTrigger)

void EventTrigger::Describe(TypeBuilder<EventTrigger>& type)
{
    type.Field("triggers", &EventTrigger::triggers);
}

// The first entry of the kind is returned. The reference is into the vector, so use it before
// another entry is added.
HandlerList<PointerEventData*>& EventTrigger::Entry(PointerEventKind kind)
{
    for (EventTriggerEntry& entry : triggers)
        if (entry.eventID == kind)
            return entry.callback;
    triggers.push_back(EventTriggerEntry{kind, {}});
    return triggers.back().callback;
}

void EventTrigger::Relay(PointerEventKind kind, PointerEventData& e)
{
    // A handler may add entries, so the list is walked by index.
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == kind)
        {
            // Runs a copy, because a handler that adds an entry may move the vector's storage.
            HandlerList<PointerEventData*> callback = triggers[i].callback;
            callback.Invoke(&e);
        }
}

} // namespace engine
