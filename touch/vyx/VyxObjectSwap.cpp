/*
 * Keeps two objects in opposite active states and flips them on a press, then back at the release
 * or, with a return time set, from the frame update.
 */
#include "touch/vyx/VyxObjectSwap.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(VyxObjectSwap)

void VyxObjectSwap::Describe(engine::TypeBuilder<VyxObjectSwap>& type)
{
    type.Field("normalObj", &VyxObjectSwap::normalObj)
        .Field("pressObj", &VyxObjectSwap::pressObj)
        .Field("forceReturnTime", &VyxObjectSwap::forceReturnTime);
}

void VyxObjectSwap::Awake()
{
    // Puts both objects in the normal state, whichever of them the scene had active.
    SwapObject(false);
}

void VyxObjectSwap::SwapObject(bool isPressed)
{
    if (engine::GameObject* normal = normalObj.Get())
        normal->SetActive(!isPressed);
    if (engine::GameObject* press = pressObj.Get())
        press->SetActive(isPressed);
}

void VyxObjectSwap::OnTouchBegan(engine::PointerEventData&)
{
    SwapObject(true);
    isChanged = true;
}

void VyxObjectSwap::OnTouchEnd(engine::PointerEventData&)
{
    if (forceReturnTime == 0.0f)
    {
        SwapObject(false);
        isChanged = false;
    }
    // Restarts the count, so time spent holding does not shorten a pressed look that is still
    // showing.
    elapsedTime = 0.0f;
}

void VyxObjectSwap::Update()
{
    if (!isChanged || forceReturnTime == 0.0f)
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > forceReturnTime)
    {
        SwapObject(false);
        isChanged = false;
    }
}
