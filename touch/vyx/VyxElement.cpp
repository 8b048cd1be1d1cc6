#include "touch/vyx/VyxElement.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxElement)

void VyxElement::Describe(engine::TypeBuilder<VyxElement>& type)
{
    // Before the object's other touch components, so their press handlers already see the grab.
    type.DispatchOrder(-1);
}

void VyxElement::OnTouchBegan(engine::PointerEventData& eventData)
{
    _isGrabbed = true;
    _pointer = std::make_shared<PointerInfo>(PointerInfo{eventData.pointerId});
}

void VyxElement::OnTouchEnd(engine::PointerEventData&)
{
    _isGrabbed = false;
}

void VyxElement::Update()
{
    // The owner outlives the release by one frame, so every callback of that release still passes.
    if (!_isGrabbed)
        _pointer.reset();
}

void VyxElement::OnDisable()
{
    _isGrabbed = false;
}
