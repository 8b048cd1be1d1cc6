#pragma once

#include "cards/ShadowMatching/ShadowMatchingMain.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class ShadowMatchingItem;

// One character's silhouettes, dealt anew every time the character comes on so the right one sits elsewhere.
class ShadowMatchingItemList : public engine::Behaviour
{
    ENGINE_TYPE(ShadowMatchingItemList, engine::Behaviour)
public:
    ShadowMatchingMain::ShadowType type = ShadowMatchingMain::ShadowType::A;
    std::vector<engine::Ref<ShadowMatchingItem>> items; // in child order

    // Every item leaves its position, then position i shows the config's silhouette i.
    void Deal();
    // The config's offsets into the items, as the authoring tool's edit of the configs asks.
    void ApplyOffsets();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The config of this list's type when it covers every item; otherwise one logged error and none.
    const ShadowMatchingMain::ShadowConfig* UsableConfig();

    bool _reported = false;
    engine::Ref<ShadowMatchingMain> _subscribed;
};
