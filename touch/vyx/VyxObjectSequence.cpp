/*
 * Shows one object of a list and moves on to another when a touch ends without a throw. Start
 * hides the entries and shows a random one; a press clears the moved flag, a fast enough drag sets
 * it, and the release switches only if it is still clear. SwitchObj can also be called directly.
 */
#include "touch/vyx/VyxObjectSequence.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(VyxObjectSequence)

void VyxObjectSequence::Describe(engine::TypeBuilder<VyxObjectSequence>& type)
{
    type.Field("objList", &VyxObjectSequence::objList)
        .Field("showRandom", &VyxObjectSequence::showRandom)
        .Field("moveThreshold", &VyxObjectSequence::moveThreshold)
        .Operation("SwitchObj", &VyxObjectSequence::SwitchObj);
}

void VyxObjectSequence::Show(engine::GameObject* object, bool shown) const
{
    if (object)
        object->SetActive(shown);
}

void VyxObjectSequence::Start()
{
    if (objList.empty())
        return;
    for (const engine::Ref<engine::GameObject>& object : objList)
        Show(object.Get(), false);
    curObjIndex = engine::Random::Range(0, static_cast<int>(objList.size()));
    curObj = objList[static_cast<std::size_t>(curObjIndex)];
    Show(curObj.Get(), true);
}

void VyxObjectSequence::SwitchObj()
{
    if (objList.empty())
        return;
    if (showRandom)
    {
        engine::GameObject* shown = curObj.Get();
        // Without another object in the list the draw below would never end.
        if (std::all_of(objList.begin(), objList.end(), [&](const auto& o) { return o.Get() == shown; }))
            return;
        engine::GameObject* next = nullptr;
        // Objects are compared, not indexes, so one that is listed twice is not drawn again right
        // after itself.
        do
            next = objList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(objList.size())))].Get();
        while (next == shown);
        Show(shown, false);
        Show(next, true);
        curObj = next;
        return;
    }
    // The index is public and the list may have shrunk, so it is brought into range before use.
    curObjIndex = std::clamp(curObjIndex, 0, static_cast<int>(objList.size()) - 1);
    Show(objList[static_cast<std::size_t>(curObjIndex)].Get(), false);
    // Wraps to the start: with 3 entries, 2 is followed by 0. A single entry is hidden and then
    // shown again.
    curObjIndex = (curObjIndex + 1) % static_cast<int>(objList.size());
    curObj = objList[static_cast<std::size_t>(curObjIndex)];
    Show(curObj.Get(), true);
}

void VyxObjectSequence::OnTouchBegan(engine::PointerEventData&)
{
    isMoved = false;
}

void VyxObjectSequence::OnTouchMove(engine::PointerEventData&)
{
    // One fast enough move marks the whole touch; without a body every release counts as a tap.
    if (engine::Rigidbody2D* body = GetRigidbody2D(); body && body->Speed() >= moveThreshold)
        isMoved = true;
}

void VyxObjectSequence::OnTouchEnd(engine::PointerEventData&)
{
    if (!isMoved)
        SwitchObj();
}
