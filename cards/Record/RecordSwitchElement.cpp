/*
 * Passes the speed of one lever position to RecordMain when a finger presses or enters it.
 */
#include "cards/Record/RecordSwitchElement.h"

#include "cards/Record/RecordMain.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RecordSwitchElement)

void RecordSwitchElement::Describe(engine::TypeBuilder<RecordSwitchElement>& type)
{
    type.Field("speed", &RecordSwitchElement::speed);
}

void RecordSwitchElement::Select()
{
    // The element itself is handed over, since RecordMain needs its place for the knob as well as
    // its speed.
    if (RecordMain* main = RecordMain::Instance.Get())
        main->SetRecordSpeed(*this);
}

void RecordSwitchElement::OnTouchBegan(engine::PointerEventData& eventData)
{
    Select();
    VyxBehaviour::OnTouchBegan(eventData);
}

void RecordSwitchElement::OnTouchEnter(engine::PointerEventData& eventData)
{
    Select();
    VyxBehaviour::OnTouchEnter(eventData);
}
