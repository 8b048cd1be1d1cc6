#pragma once

#include "core/audio/AudioHandle.h"
#include "core/audio/ThreeLanguagesAudioClip.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <optional>
#include <vector>

class ButtonButtonBase;
class SequencialObjectController;

// The board of gag buttons: counts the fingers on buttons, blows the whole board up when a third goes down while two
// are held, runs the roulette's sweep over the buttons and lays the touch catcher over the board during and after
// both.
class ButtonButtonManager : public SingletonBehaviour<ButtonButtonManager>
{
    ENGINE_TYPE(ButtonButtonManager, SingletonBehaviour<ButtonButtonManager>)
public:
    static constexpr int MAX_HELD_BUTTONS = 2;
    static constexpr int BLAST_BLINKS = 10;
    static constexpr float BLAST_BLINK_INTERVAL = 0.15f;
    static constexpr float BLAST_TO_VOICE = 2.0f;
    static constexpr float VOICE_TO_END = 2.0f;
    static constexpr int SWEEP_HOPS = 8;
    static constexpr float SWEEP_INTERVAL = 0.08f;
    static constexpr float WINNER_FLASH = 0.05f;
    static constexpr int WINNER_FLASHES = 5;

    std::vector<engine::Ref<engine::GameObject>> buttonObjs; // in board order
    std::vector<engine::Ref<ButtonButtonBase>> buttons;      // built on the first frame from buttonObjs
    engine::Ref<SequencialObjectController> explodeSequence;
    engine::Ref<engine::GameObject> frontCollider;
    std::shared_ptr<engine::AudioClip> blinkClip;
    std::shared_ptr<engine::AudioClip> explodeClip;
    ThreeLanguagesAudioClip voiceClip;
    std::optional<AudioHandle> blinkSEHandle;
    std::optional<AudioHandle> explodeSEHandle;
    std::optional<AudioHandle> voiceSEHandle;
    engine::RoutineHandle explodeCoroutine;
    engine::RoutineHandle blinkAllCoroutine;
    engine::RoutineHandle blinkRandomCoroutine;
    bool IsExploding = false;
    bool IsRouletting = false;
    int curTouchButtonCount = 0; // presses minus releases; not bounded below

    bool IsOverTouchButtonCount();
    void SubTouchButtonCount();
    void Explode();
    void TouchBeganFrontCollider();
    void ResetAllButton();
    engine::Routine WaitForManagedSE(std::optional<AudioHandle> handle);
    engine::Routine RouletteCoroutine();
    engine::Routine BlinkAll(int count, float interval);
    engine::Routine BlinkRoulette(int count, float interval);
    void Reset();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine ExplodeCoroutine();
    void SetFlashAll(bool active);
    ButtonButtonBase* ButtonAt(int index) const;
    int ButtonCount() const { return static_cast<int>(buttons.size()); }
};
