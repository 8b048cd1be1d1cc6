/*
 * Passes each touch callback of the object to the bound handlers whose entry carries the matching
 * event type. The callbacks differ only in the type they hand to Execute, which walks the list and
 * calls the matching entries. Handlers receive a pointer to the caller's event, not a copy, so
 * what one changes the next one sees.
 */
#include "touch/vyx/VyxMessage.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxMessage)

void VyxMessage::Describe(engine::TypeBuilder<VyxMessage>& type)
{
    type.Field("dataList", &VyxMessage::dataList);
}

void VyxMessage::MessageData::DescribeRecord(engine::RecordBuilder<MessageData>& record)
{
    record.Field("eventType", &MessageData::eventType).Field("messageEvent", &MessageData::messageEvent);
}

void VyxMessage::Execute(VyxEventType type, engine::PointerEventData* eventData)
{
    // By index over the count at the start: a handler may add entries, and growing the list moves them.
    const std::size_t count = dataList.size();
    // The second bound covers a handler that removes entries; those appended past the starting
    // count wait for the next event.
    for (std::size_t i = 0; i < count && i < dataList.size(); ++i)
        if (dataList[i].eventType == type && dataList[i].messageEvent.Count() > 0)
        {
            // The call runs on a copy, because a handler that changes dataList could move or
            // destroy the entry being invoked.
            MessageEvent handlers = dataList[i].messageEvent;
            handlers.Invoke(eventData);
        }
}

void VyxMessage::OnTouchBegan(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchBegan, &eventData);
}

void VyxMessage::OnTouchEnd(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchEnd, &eventData);
}

void VyxMessage::OnClick(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::Click, &eventData);
}

void VyxMessage::OnTouchMoveBegan(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchMoveBegan, &eventData);
}

void VyxMessage::OnTouchMoveEnd(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchMoveEnd, &eventData);
}

void VyxMessage::OnTouchMove(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchMove, &eventData);
}

void VyxMessage::OnTouchDrop(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchDrop, &eventData);
}

void VyxMessage::OnTouchEnter(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchEnter, &eventData);
}

void VyxMessage::OnTouchLeave(engine::PointerEventData& eventData)
{
    Execute(VyxEventType::TouchLeave, &eventData);
}
