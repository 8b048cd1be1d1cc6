#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <memory>

// The drum set: every hit raises the mascot's excitement, which drains by one each rendered frame; past 180 the
// mascot has a three-second fever, after which it is calm again whatever was drummed meanwhile.
class DrumsMain : public engine::Behaviour
{
    ENGINE_TYPE(DrumsMain, engine::Behaviour)
public:
    static constexpr int HIT_VOLTAGE = 20;
    static constexpr int EXCITED_ABOVE = 30;
    static constexpr int WILD_ABOVE = 90;
    static constexpr int FEVER_ABOVE = 180;
    static constexpr float FEVER_SECONDS = 3.0f;

    int voltage = 0;
    engine::Ref<SequencialObjectController> mofliSOC; // sequences "1", "2", "3" and "fever"
    bool isFever = false;
    std::shared_ptr<engine::AudioClip> feverSE;
    float elapsedTime = 0.0f;
    int voltageOneShot = 10;

    // Bound to the drums in the scene data.
    void BeatDrum();

protected:
    void Update() override;

private:
    void Play(const char* sequence);
};
