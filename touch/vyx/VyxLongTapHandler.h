#pragma once

#include "engine/runtime/HandlerList.h"
#include "touch/vyx/VyxCommon.h"

// Calls its handlers once when the object has been held down for a set time without being released.
class VyxLongTapHandler : public VyxCommon
{
    ENGINE_TYPE(VyxLongTapHandler, VyxCommon)
public:
    float timeSetting = 3.0f; // seconds of game time
    float timer = 0.0f;       // seconds left while pressing
    bool pressing = false;

    engine::HandlerList<>& longTapEvent() { return _longTapEvent; }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    engine::HandlerList<> _longTapEvent;
};
