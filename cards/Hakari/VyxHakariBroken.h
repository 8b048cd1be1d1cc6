#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <vector>

class HakariItemEmitter;

// The creature broken apart: it blows the food away, and a tap a little later builds the creature again.
class VyxHakariBroken : public VyxBehaviour
{
    ENGINE_TYPE(VyxHakariBroken, VyxBehaviour)
public:
    static constexpr float RESET_SECONDS = 1.0f; // a tap rebuilds only after this long
    static constexpr const char* SEQ_BREAK = "break";
    static constexpr const char* SEQ_BLANK = "blank";

    engine::Ref<engine::GameObject> bodyObject;
    engine::Ref<engine::GameObject> breakObject;
    float forceItem = 30.0f; // impulse per unit mass that blows the items away
    std::vector<engine::Ref<HakariItemEmitter>> emitters;
    engine::Ref<SequencialObjectController> bodySeq;
    engine::Ref<SequencialObjectController> smokeSeq;
    float resetTimer = 0.0f; // game time of the break
    std::shared_ptr<engine::AudioClip> resetSE;

    void OnClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetEmittersActive(bool active);
    void BlowItemsAway();

    bool _breakPending = false;
};
