/*
 * Switches a button between its pressed and released looks through the selector on the same
 * object; without a selector a touch changes nothing.
 */
#include "cards/UFO/UFOButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(UFOButton)

void UFOButton::Describe(engine::TypeBuilder<UFOButton>&) {}

ActiveObjectSelector* UFOButton::Selector()
{
    // An empty reference is looked up again on the next call, so a failed search is not final.
    if (!_selector)
        _selector = GetComponent<ActiveObjectSelector>();
    return _selector.Get();
}

void UFOButton::OnTouchBegan(engine::PointerEventData&)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(PRESSED_LOOK);
}

void UFOButton::OnTouchEnd(engine::PointerEventData&)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(RELEASED_LOOK);
}
