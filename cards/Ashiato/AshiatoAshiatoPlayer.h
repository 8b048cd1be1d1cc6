#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <functional>
#include <memory>
#include <vector>

class AshiatoSequenceObjectController;
class AshiatoSequentialSoundPlayer;

namespace engine
{
struct AudioClip;
}

// Shows one trail of the question, with its footsteps or the tyre's sound, and says when the trail's time is up.
class AshiatoAshiatoPlayer : public engine::Behaviour
{
    ENGINE_TYPE(AshiatoAshiatoPlayer, engine::Behaviour)
public:
    enum class State
    {
        Idle = 0,
        Play = 1,
    };

    static constexpr int TIRE_INDEX = 9;
    static constexpr float PLAY_SECONDS = 3.5f; // the question goes on whether or not every print shows

    State _curState = State::Idle;
    std::vector<engine::Ref<AshiatoSequenceObjectController>> _soces; // one per trail, by trail index
    engine::Ref<AshiatoSequentialSoundPlayer> _soundPlayer;
    std::shared_ptr<engine::AudioClip> _tireClip;
    float _elapsedTime = 0.0f;
    std::function<void()> OnComplete;

    void Play(int index);
    void ChangeState(State nextState);

protected:
    void Update() override;
};

ENGINE_ENUM_NAMES(AshiatoAshiatoPlayer::State, {AshiatoAshiatoPlayer::State::Idle, "Idle"},
                  {AshiatoAshiatoPlayer::State::Play, "Play"})
