/*
 * Places copies of the picked icon's variant and keeps them in a list ordered by age. OnTouchBegun
 * claims one pointer and generates a stamp, OnTouchMove drags it, and OnTouchEnded frees the
 * pointer and leaves the stamp where it is. The list's order drives both the removal of old stamps
 * and the sorting orders, so new stamps must be added at its end.
 */
#include "cards/Stamp/StampMain.h"

#include "cards/Stamp/StampIcon.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

ENGINE_DEFINE_TYPE(StampMain)

void StampMain::Describe(engine::TypeBuilder<StampMain>& type)
{
    type.Field("stampIcons", &StampMain::stampIcons)
        .Field("curStampIcon", &StampMain::curStampIcon)
        .Field("maxSpriteCount", &StampMain::maxSpriteCount)
        .Field("resetSEList", &StampMain::resetSEList)
        .Field("stampSEList1", &StampMain::stampSEList1)
        .Field("stampSEList2", &StampMain::stampSEList2)
        .Field("stampSEList3", &StampMain::stampSEList3)
        .Field("stampMaru", &StampMain::stampMaru)
        .Field("curSEIndex", &StampMain::curSEIndex)
        .Operation("OnTouchBegun", &StampMain::OnTouchBegun)
        .Operation("OnTouchMove", &StampMain::OnTouchMove)
        .Operation("OnTouchEnded", &StampMain::OnTouchEnded)
        .Operation("OnResetButton", &StampMain::OnResetButton)
        .Operation("ActivateStampIcon", &StampMain::ActivateStampIcon)
        .Operation("OnTouchStampIcon", &StampMain::OnTouchStampIcon)
        .Operation("ScaleBegin", &StampMain::ScaleBegin);
}

void StampMain::Awake()
{
    if (!stampIcons.empty())
        ActivateStampIcon(stampIcons.front().Get());
}

void StampMain::Start()
{
    // The method is named by a string, so renaming ScaleBegin means changing it here as well.
    Invoke("ScaleBegin", MARU_DELAY);
}

void StampMain::ScaleBegin()
{
    if (stampMaru)
        stampMaru->GetTransform().SetLocalScale(glm::vec3(MARU_SCALE));
}

// Tints the given icon as picked and all others as not. A null icon deactivates the whole row and
// leaves nothing to stamp with, so GenerateStamp returns null until another is picked.
void StampMain::ActivateStampIcon(StampIcon* icon)
{
    for (const auto& each : stampIcons)
    {
        if (!each)
            continue;
        if (each.Get() == icon)
            each->Activate();
        else
            each->Deactivate();
    }
    curStampIcon.Reset(icon);
}

void StampMain::OnTouchBegun(engine::PointerEventData* eventData)
{
    // One finger stamps at a time: a second touch is ignored until the first one ends.
    if (!eventData || isTouching)
        return;
    isTouching = true;
    curPointerId = eventData->pointerId;
    const glm::vec3 world = VyxExtendMethod::GetWorldPosition(eventData);
    engine::Log::Info("OnTouchBegun : (" + std::to_string(world.x) + ", " + std::to_string(world.y) + ", " +
                      std::to_string(world.z) + ")");
    // This may be null when no variant could be copied. The touch is still claimed, and
    // OnTouchMove then has nothing to move.
    curStampObject.Reset(GenerateStamp(world));
}

void StampMain::OnTouchMove(engine::PointerEventData* eventData)
{
    // Other fingers send moves too; only the pointer that placed the stamp may drag it.
    if (!eventData || !isTouching || eventData->pointerId != curPointerId)
        return;
    if (engine::GameObject* stamp = curStampObject.Get())
        stamp->GetTransform().SetPosition(VyxExtendMethod::GetWorldPosition(eventData));
}

void StampMain::OnTouchEnded(engine::PointerEventData* eventData)
{
    if (!eventData || !isTouching || eventData->pointerId != curPointerId)
        return;
    // Only the hold on the stamp is dropped; the object stays on the paper and in the list.
    curStampObject.Reset(nullptr);
    isTouching = false;
    curPointerId = -1;
}

engine::GameObject* StampMain::GenerateStamp(glm::vec3 position)
{
    const StampIcon* icon = curStampIcon.Get();
    const engine::SpriteRenderer* variant = icon ? icon->GetCurStamp() : nullptr;
    if (!variant)
        return nullptr;
    // Room is made before the new stamp is added, so the list never passes the limit: with 30
    // stamps and a limit of 30, one goes and the new one makes 30 again. A limit of 0 or less
    // means no limit.
    while (maxSpriteCount > 0 && static_cast<int>(genereatedSprites.size()) >= maxSpriteCount)
        RemoveOldest();
    // The copy takes the variant's current field values, its tint among them.
    auto& copy = engine::Instantiate(*variant, nullptr);
    copy.GetTransform().SetPosition(position);
    // The first argument of the quaternion is w, so this is the identity: the stamp has no
    // rotation, however its variant is turned.
    copy.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    genereatedSprites.emplace_back(&copy);
    // Runs after the add so that the new stamp gets the highest order.
    RenumberSortingOrders();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(GetRandomAudioClip());
    return &copy.GetGameObject();
}

// Needs a non-empty list, which the caller's loop ensures by testing the size against a positive
// limit. The slot is erased even if its object is already gone; otherwise that loop would not end.
void StampMain::RemoveOldest()
{
    if (engine::SpriteRenderer* oldest = genereatedSprites.front().Get())
        engine::Destroy(oldest->GetGameObject());
    genereatedSprites.erase(genereatedSprites.begin());
}

// Orders come from the list position, so they don't grow as old stamps are dropped: 30 stamps take
// 5 to 34, however many were made before.
void StampMain::RenumberSortingOrders()
{
    for (std::size_t i = 0; i < genereatedSprites.size(); ++i)
        if (engine::SpriteRenderer* stamp = genereatedSprites[i].Get())
            stamp->sortingOrder = static_cast<int>(i) + FIRST_SORTING_ORDER;
}

std::shared_ptr<engine::AudioClip> StampMain::GetRandomAudioClip() const
{
    const auto& clips = curSEIndex == 1 ? stampSEList2 : curSEIndex == 2 ? stampSEList3 : stampSEList1;
    if (clips.empty())
        return nullptr;
    // The clip count is an exclusive upper bound, so three clips give an index from 0 to 2.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void StampMain::OnResetButton()
{
    // The objects are destroyed before the list is cleared, since the list is what leads to them.
    // The picked icon and its variant stay as they are.
    for (const auto& stamp : genereatedSprites)
        if (stamp)
            engine::Destroy(stamp->GetGameObject());
    genereatedSprites.clear();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(resetSEList);
}
