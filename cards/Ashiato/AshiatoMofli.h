#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SequencialObjectController;

namespace engine
{
struct AudioClip;
}

// The mascot who asks whose tracks these are, cheers at the right animal and is sad for a while at a wrong one.
class AshiatoMofli : public engine::Behaviour
{
    ENGINE_TYPE(AshiatoMofli, engine::Behaviour)
public:
    enum class State
    {
        Base = 0,
        Speak = 1,
        Good = 2,
        Bad = 3,
    };

    static constexpr float BAD_SECONDS = 2.0f;

    State _curState = State::Base;
    float _elapsedTime = 0.0f; // seconds in the current state
    engine::Ref<SequencialObjectController> _soc;
    std::vector<std::shared_ptr<engine::AudioClip>> _speakClips;
    std::vector<std::shared_ptr<engine::AudioClip>> _goodClips;
    std::vector<std::shared_ptr<engine::AudioClip>> _badClips;
    std::optional<AudioHandle> _speakHandle; // the question being asked
    std::string _base = "Base";
    std::string _speak = "Speak";
    std::string _good = "Good";
    std::string _bad = "Bad";
    std::function<void()> OnCompleteSpeak;
    std::function<void(State)> OnChangedState;

    State CurState() const { return _curState; }
    void ChangeState(State nextState);

protected:
    void Update() override;

private:
    void PlaySequence(const std::string& name);
};

ENGINE_ENUM_NAMES(AshiatoMofli::State, {AshiatoMofli::State::Base, "Base"}, {AshiatoMofli::State::Speak, "Speak"},
                  {AshiatoMofli::State::Good, "Good"}, {AshiatoMofli::State::Bad, "Bad"})
