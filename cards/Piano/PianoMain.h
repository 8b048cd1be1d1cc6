#pragma once

#include "cards/Piano/PianoKey.h"
#include "cards/Piano/PianoMofli.h"
#include "cards/Piano/PianoMofliState.h"
#include "cards/Piano/PianoSEOssan.h"
#include "cards/Piano/PianoTapState.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

// The piano card: hands every key its clip from the set the mascot's state chooses, and tells the mascot when a
// key is pressed or released.
class PianoMain : public engine::Behaviour
{
    ENGINE_TYPE(PianoMain, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> pianoKeyObjects;   // in key order
    std::vector<std::shared_ptr<engine::AudioClip>> keySoundNormal; // the note of key i at index i
    PianoSEOssan keySoundOssan;
    // Read just before the first frame only: a language changed meanwhile counts from the next visit.
    LocalizeSystem::Language language = LocalizeSystem::Language::Unknown;

    // Key i is the first PianoKey on object i of pianoKeyObjects or below it; none where there is no such key.
    const std::vector<engine::Ref<PianoKey>>& pianoKeys();

    void OnChangePianoState(PianoTapState state);
    void OnChangeMofliState(PianoMofliState state);
    void SetSoundNormal();
    void SetSoundOssan();

protected:
    void Start() override;

private:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    void SetSound(const Clips& perKey, const Clips& random, const char* setName);
    PianoMofli* Mofli();

    std::vector<engine::Ref<PianoKey>> _pianoKeys;
    bool _pianoKeysBuilt = false;
    engine::Ref<PianoMofli> _mofli;
};
