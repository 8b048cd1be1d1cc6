/*
 * Answers each tap by creating a copy of a given object on the item, then passes the tap on to the
 * base class.
 */
#include "cards/Elevator/ElevatorTwinkleItem.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorTwinkleItem)

void ElevatorTwinkleItem::Describe(engine::TypeBuilder<ElevatorTwinkleItem>& type)
{
    type.Field("instantiateItem", &ElevatorTwinkleItem::instantiateItem);
}

void ElevatorTwinkleItem::OnTouchBegan(engine::PointerEventData& eventData)
{
    // The copy becomes a child of the item, so a local position of zero centres it there and lets
    // it follow the item.
    if (instantiateItem)
        engine::Instantiate(*instantiateItem, &GetTransform()).GetTransform().SetLocalPosition(glm::vec3(0.0f));
    VyxBehaviour::OnTouchBegan(eventData);
}
