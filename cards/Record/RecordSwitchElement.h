#pragma once

#include "cards/Record/RecordSpeed.h"
#include "touch/vyx/VyxBehaviour.h"

// One position of the speed lever; pressed, or reached by a sliding finger, it sets the speed.
class RecordSwitchElement : public VyxBehaviour
{
    ENGINE_TYPE(RecordSwitchElement, VyxBehaviour)
public:
    RecordSpeed speed = RecordSpeed::Middle;

    RecordSpeed GetSpeed() const { return speed; }
    void Select();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;
};
