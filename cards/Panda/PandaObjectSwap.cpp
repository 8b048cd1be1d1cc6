/*
 * Filters named presses and releases down to one accepted press and shows one of two objects for
 * it. SwapObject stores the accepted name, and that name decides both whether another press is
 * refused and which release ends the hold. Show is the one place that switches the objects.
 */
#include "cards/Panda/PandaObjectSwap.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/motion/ObjectDistanceChecker.h"

ENGINE_DEFINE_TYPE(PandaObjectSwap)

void PandaObjectSwap::Describe(engine::TypeBuilder<PandaObjectSwap>& type)
{
    type.Field("distanceChecker", &PandaObjectSwap::distanceChecker)
        .Field("closedTouchObj", &PandaObjectSwap::closedTouchObj)
        .Field("leavedTouchObj", &PandaObjectSwap::leavedTouchObj)
        .Field("normalObj", &PandaObjectSwap::normalObj)
        .Field("pressObj", &PandaObjectSwap::pressObj)
        .Operation("SwapObject", &PandaObjectSwap::SwapObject);
}

void PandaObjectSwap::Awake()
{
    _curPressingObjName.clear();
    Show(false);
}

void PandaObjectSwap::Show(bool pressed)
{
    if (normalObj)
        normalObj->SetActive(!pressed);
    if (pressObj)
        pressObj->SetActive(pressed);
}

void PandaObjectSwap::SwapObject(bool isPressed, const std::string& pressedObjName)
{
    if (isPressed)
    {
        // A second press is dropped while one is held, even one of the same name.
        if (!_curPressingObjName.empty())
            return;
        // A missing checker counts as apart, so leavedTouchObj is then the one that can be
        // pressed.
        const bool closing = distanceChecker && distanceChecker->IsClosing();
        const engine::GameObject* counting = (closing ? closedTouchObj : leavedTouchObj).Get();
        if (!counting || counting->Name() != pressedObjName)
            return;
        _curPressingObjName = pressedObjName;
        Show(true);
        return;
    }
    engine::Log::Info("SwapObject release: " + pressedObjName + ", held: " + _curPressingObjName);
    // With "A" held, the release of "B" changes nothing; the release of a press that was refused
    // ends here too.
    if (pressedObjName != _curPressingObjName)
        return;
    _curPressingObjName.clear();
    Show(false);
}
