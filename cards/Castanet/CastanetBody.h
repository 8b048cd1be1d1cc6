#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// One castanet: a touch claps it, a release opens it; a shake of the device claps it by itself and jitters it
// in place.
class CastanetBody : public VyxBehaviour
{
    ENGINE_TYPE(CastanetBody, VyxBehaviour)
public:
    static constexpr int SEQUENCE_COUNT = 6;
    static constexpr int SHAKEN_FIRST = 0; // two each: shaken claps, opening, touched claps
    static constexpr int OPEN_FIRST = 2;
    static constexpr int TOUCHED_FIRST = 4;

    std::vector<std::shared_ptr<engine::AudioClip>> TapSE; // the current language's list, chosen before each use
    std::vector<std::shared_ptr<engine::AudioClip>> clipsJP;
    std::vector<std::shared_ptr<engine::AudioClip>> clipsEN;
    std::vector<std::shared_ptr<engine::AudioClip>> clipsCN;

    void Tapping();
    void Reset();
    void PlayOneSeq();
    // Claps whenever the player is idle, for `duration` seconds.
    engine::Routine DoPlaySeq(float duration);
    // Jitters about the rest position by up to `magnitude` in x and y, for `duration` seconds.
    engine::Routine DoShake(float duration, float magnitude);
    void PlaySeq(float duration);
    void Shake(float duration, float magnitude);

    // Where the castanet stands while no shake moves it; shakes that overlap share it.
    glm::vec3 restPosition() const { return _restPosition; }
    int runningShakes() const { return _runningShakes; }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    SequencialObjectController* Soc();
    void PlayClap();
    void PlayIndex(int index);

    engine::Ref<SequencialObjectController> _soc;
    glm::vec3 _restPosition{0.0f};
    int _runningShakes = 0;
};
