#pragma once
#include "engine/object/TypeFwd.h"
#include "engine/runtime/HandlerList.h"
#include "touch/vyx/VyxCommon.h"

#include <vector>

// Relays the object's touch events to handlers bound in scene data, each entry for one kind of event.
class VyxMessage : public VyxCommon
{
    ENGINE_TYPE(VyxMessage, VyxCommon)
public:
    using MessageEvent = engine::HandlerList<engine::PointerEventData*>;

    struct MessageData
    {
        VyxEventType eventType = VyxEventType::TouchBegan;
        MessageEvent messageEvent;

        static void DescribeRecord(engine::RecordBuilder<MessageData>& record);
    };

    std::vector<MessageData> dataList;

    // Every entry of the type with handlers, in list order, gets the event.
    void Execute(VyxEventType type, engine::PointerEventData* eventData);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnClick(engine::PointerEventData& eventData) override;
    void OnTouchMoveBegan(engine::PointerEventData& eventData) override;
    void OnTouchMoveEnd(engine::PointerEventData& eventData) override;
    void OnTouchMove(engine::PointerEventData& eventData) override;
    void OnTouchDrop(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;
    void OnTouchLeave(engine::PointerEventData& eventData) override;
};
