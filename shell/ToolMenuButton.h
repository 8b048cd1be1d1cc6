#pragma once

#include "engine/object/FieldCodec.h"
#include "engine/runtime/HandlerList.h"
#include "touch/VyxCommon.h"

// One button of the tool bar: its gated touch events (click, press, release and a long press) run the handlers
// its template binds to them. A button the child lock has switched off hears nothing.
class ToolMenuButton : public VyxCommon
{
    ENGINE_TYPE(ToolMenuButton, VyxCommon)
public:
    engine::HandlerList<> onClick;
    engine::HandlerList<> onPress;
    engine::HandlerList<> onRelease;
    engine::HandlerList<> onLongTap;
    float longTapTime = 3.0f; // seconds held before onLongTap runs, once per press

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnClick(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _timer = 0.0f;
    bool _pressing = false;
};
