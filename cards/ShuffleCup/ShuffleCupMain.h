#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

class ActiveObjectSelector;
class VyxShuffleCupBehaviour;

namespace engine
{
struct AudioClip;
}

// The shell game: shows the chick in the middle egg, closes it, swaps the eggs in arcs and lets the child pick
// one. A right pick makes the next game one swap longer and quicker; a wrong one drops the eggs, brings new ones
// and starts again from one slow swap.
class ShuffleCupMain : public engine::Behaviour
{
    ENGINE_TYPE(ShuffleCupMain, engine::Behaviour)
public:
    enum class PlayState
    {
        None = -1,
        Ready = 0,
        Shuffle = 1,
        Play = 2,
        BadResult = 3,
    };

    // Where the eggs are made, the correct one first.
    static constexpr std::array<glm::vec3, 3> EGG_POSITIONS{
        glm::vec3(0.0f, -1.442489f, 0.0f), glm::vec3(-5.0f, -1.442489f, 0.0f), glm::vec3(5.0f, -1.442489f, 0.0f)};
    static constexpr float MIN_ARC = 2.0f; // world units above the straight path at mid-swap
    static constexpr float MAX_ARC = 6.0f;
    static constexpr float SPIN_DEGREES = 360.0f;
    static constexpr float SWAP_STEP = 0.1f;      // seconds taken off a swap by each right guess
    static constexpr float FASTEST_SWAP = 0.25f;  // no step is taken at or below this
    static constexpr float SHOW_SECONDS = 1.5f;   // the chick shows this long at the opening
    static constexpr float CLOSED_SECONDS = 1.0f; // then the closed egg waits this long
    static constexpr float SUCCESS_VOICE_DELAY = 0.7f;
    static constexpr float FAIL_VOICE_DELAY = 1.0f;
    static constexpr float FALL_DISTANCE = 15.0f;
    static constexpr float FALL_ARC = 5.0f;
    static constexpr float FALL_SECONDS = 1.0f;

    std::shared_ptr<engine::GameObject> cupPrefab;
    std::vector<engine::Ref<VyxShuffleCupBehaviour>> cupList; // index 0 is always the correct egg
    float timeCount = 0.0f;                                   // seconds since the last state change or swap start
    int nowSwapTime = 0;
    int maxSwapTime = 0;
    int openNum = 0; // the egg the child opened, -1 for none yet
    int originEggIndex = 0;
    int tgtEggIndex = 0;
    float swapDuration = 1.0f;
    bool isFirst = true;                        // the next opening follows the card's start or a failure
    engine::Ref<ActiveObjectSelector> mofliSel; // the mascot's poses: 0 normal, 1 success, 2 failure
    std::shared_ptr<engine::AudioClip> startSE;
    std::shared_ptr<engine::AudioClip> successSE;
    std::shared_ptr<engine::AudioClip> failSE;
    std::shared_ptr<engine::AudioClip> swapSE;
    PlayState State = PlayState::None;
    bool answerFlag = false; // an egg has been opened in this guessing phase

    void ChangeState(PlayState state);
    void SwapAction(int index);
    bool SwapComplete() const;
    int SetTgtEggIndex(int curEgg) const;
    void SetPrefabs();
    bool IsStatePlay() const { return State == PlayState::Play; }
    void PlayChickenVoice();
    engine::Routine StartAction();
    engine::Routine BadResultAction();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateShuffle();
    void UpdatePlay();
    void SetMofliPose(int pose);
    void SetEggsTouchable(bool touchable);
    static void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

ENGINE_ENUM_NAMES(ShuffleCupMain::PlayState, {ShuffleCupMain::PlayState::None, "None"},
                  {ShuffleCupMain::PlayState::Ready, "Ready"}, {ShuffleCupMain::PlayState::Shuffle, "Shuffle"},
                  {ShuffleCupMain::PlayState::Play, "Play"}, {ShuffleCupMain::PlayState::BadResult, "BadResult"})
