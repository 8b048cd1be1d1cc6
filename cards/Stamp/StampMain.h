#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class StampIcon;

namespace engine
{
struct AudioClip;
class GameObject;
class PointerEventData;
class SpriteRenderer;
} // namespace engine

// A stamp pad: the picked icon's current variant is copied onto the paper where a finger goes down and follows
// that finger until it lifts. The paper keeps the newest maxSpriteCount stamps; the reset button clears it.
class StampMain : public SingletonBehaviour<StampMain>
{
    ENGINE_TYPE(StampMain, SingletonBehaviour<StampMain>)
public:
    static constexpr int FIRST_SORTING_ORDER = 5; // the oldest stamp's; each newer one draws one above
    static constexpr float MARU_DELAY = 1.0f;     // seconds before the decoration grows
    static constexpr float MARU_SCALE = 1.3f;

    std::vector<engine::Ref<StampIcon>> stampIcons;
    engine::Ref<StampIcon> curStampIcon;
    int maxSpriteCount = 30;
    std::vector<engine::Ref<engine::SpriteRenderer>> genereatedSprites; // oldest first
    std::vector<std::shared_ptr<engine::AudioClip>> resetSEList;
    std::vector<std::shared_ptr<engine::AudioClip>> stampSEList1;
    std::vector<std::shared_ptr<engine::AudioClip>> stampSEList2;
    std::vector<std::shared_ptr<engine::AudioClip>> stampSEList3;
    engine::Ref<engine::GameObject> stampMaru;
    int curSEIndex = 0; // 1 the second set, 2 the third, anything else the first
    engine::Ref<engine::GameObject> curStampObject;
    int curPointerId = -1;
    bool isTouching = false;

    void OnTouchBegun(engine::PointerEventData* eventData);
    void OnTouchMove(engine::PointerEventData* eventData);
    void OnTouchEnded(engine::PointerEventData* eventData);
    void OnResetButton();
    void ActivateStampIcon(StampIcon* icon);
    void OnTouchStampIcon(StampIcon* icon) { ActivateStampIcon(icon); }
    // None without a picked icon.
    engine::GameObject* GenerateStamp(glm::vec3 position);
    // None when the current set is empty.
    std::shared_ptr<engine::AudioClip> GetRandomAudioClip() const;
    void ScaleBegin();

protected:
    // The one scene's controller: it picks its icon without the duplicate check.
    void Awake() override;
    void Start() override;

private:
    void RemoveOldest();
    void RenumberSortingOrders();
};
