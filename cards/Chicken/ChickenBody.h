#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/emit/ObjectEmitter.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <vector>

// The hen: taps excite it in three steps; tapped fast enough it gets a fever and lays eggs, one a tap, for as
// long as the taps keep coming.
class ChickenBody : public VyxBehaviour
{
    ENGINE_TYPE(ChickenBody, VyxBehaviour)
public:
    static constexpr int TAP_VOLTAGE = 20;
    static constexpr float FEVER_SECONDS = 3.0f;

    engine::Ref<ObjectEmitter> eggOE;
    std::vector<engine::Ref<engine::GameObject>> bodyList;
    std::vector<engine::Ref<engine::GameObject>> combList;
    engine::Ref<engine::GameObject> touchableComb;
    bool touchedComb = false;
    int voltage = 0;
    engine::Ref<SequencialObjectController> bodySOC; // "1" to "4" and "fever"
    bool isFever = false;
    float feverElapsedTime = 0.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> touchSE; // three clucks
    std::shared_ptr<engine::AudioClip> feverSE;
    std::shared_ptr<engine::AudioClip> emitSE;

    void TouchComb();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void BodyStep(bool touched);
    engine::GameObject* LayEgg();
    void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
    void Cluck(bool touched, std::size_t index) const;
};
