#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>

class ActiveObjectSelector;
class SequencialObjectController;

// The magic wand card: passes of the wand charge a magic level that drains every frame; past its limit smoke puffs
// up and the mascot turns into another of its forms.
class MagicMain : public engine::Behaviour
{
    ENGINE_TYPE(MagicMain, engine::Behaviour)
public:
    enum class MagicState
    {
        ENTRY = 0,
        CHANGING = 1,
        PLAY = 2,
    };

    static constexpr int HIT_VOLTAGE = 50;
    static constexpr int CHANGE_VOLTAGE = 150; // the level must pass it
    static constexpr float CHANGING_SECONDS = 1.0f;
    static constexpr int BIG_FORM = 1;
    static constexpr float BIG_SMOKE_SCALE = 2.0f;
    static constexpr const char* SMOKE_SEQUENCE = "play";

    engine::Ref<ActiveObjectSelector> mofliAOS;
    engine::Ref<SequencialObjectController> smokeSOC;
    int voltage = 0;
    MagicState state = MagicState::PLAY;
    float elapsedTime = 0.0f; // seconds in CHANGING
    int curMofliIndex = 0;
    int mofliNum = 6;
    std::shared_ptr<engine::AudioClip> changeSE;
    std::shared_ptr<engine::AudioClip> changeBigSE;

    void StickHit();
    void ChangeMofli();
    // The forms a change draws from: no more than the selector holds.
    int FormCount() const;

protected:
    void Awake() override;
    void Update() override;
};

ENGINE_ENUM_NAMES(MagicMain::MagicState, {MagicMain::MagicState::ENTRY, "ENTRY"},
                  {MagicMain::MagicState::CHANGING, "CHANGING"}, {MagicMain::MagicState::PLAY, "PLAY"})
