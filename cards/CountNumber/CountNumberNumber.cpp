/*
 * Hands the tile's number to the listener when the tile is tapped.
 */
#include "cards/CountNumber/CountNumberNumber.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(CountNumberNumber)

void CountNumberNumber::Describe(engine::TypeBuilder<CountNumberNumber>& type)
{
    type.Field("number", &CountNumberNumber::number);
}

void CountNumberNumber::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    // The copy survives a listener that reassigns OnTouch; an empty one is skipped.
    if (const std::function<void(int)> callback = OnTouch)
        callback(number);
}
