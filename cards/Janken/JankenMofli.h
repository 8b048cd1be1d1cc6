/*
 * Declares an opponent whose states fall into calls, hands, waits and results. Callers drive it
 * with ChangeState and Janken, and Update carries it through the timed steps between. The clip and
 * sequence fields are what each state plays, the handles tell when a call has finished, and the
 * two callbacks report back to the owner.
 */
#pragma once

#include "cards/Janken/JankenButton.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
struct AudioClip;
}

class SequencialObjectController;

// One opponent: calls for a hand, answers a throw with the hand its difficulty's odds decide, and shows the result.
class JankenMofli : public engine::Behaviour
{
    ENGINE_TYPE(JankenMofli, engine::Behaviour)
public:
    // Picks the odds used by Decide.
    enum class Type
    {
        Easy = 0,
        Normal = 1,
        Hard = 2,
    };

    // Win and Loose name the opponent's result: Win means the child lost.
    enum class State
    {
        Base = 0,
        Speak = 1,
        Start = 2,
        Janken = 3,
        JankenIdle = 4,
        Draw = 5,
        DrawIdle = 6,
        Goo = 7,
        Choki = 8,
        Pa = 9,
        WinIdle = 10,
        Win = 11,
        LooseIdle = 12,
        Loose = 13,
    };

    // Seen from the opponent's side, like Win and Loose in State.
    enum class Outcome
    {
        MofliLoses,
        Draw,
        MofliWins,
    };

    // From Start to the first call.
    static constexpr float START_SECONDS = 2.5f;
    // Silence between the end of a call and its repeat, both for Janken and for Draw.
    static constexpr float CALL_REPEAT_SECONDS = 1.5f;
    // How long the hand is left showing before Win or Loose begins.
    static constexpr float RESULT_WAIT_SECONDS = 2.0f;
    // Counted from entering Win or Loose; after it OnTimeoutComplete is called.
    static constexpr float TIMEOUT_SECONDS = 4.5f;

    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    // Written by ChangeState after Enter has run, so Enter still sees the previous state here.
    State _curState = State::Base;
    enum Type _type = Type::Easy;
    float _elapsedTime = 0.0f; // seconds since the last state change
    // Together with _playCount it decides between _ponClip and _shoClip.
    int _drawCount = 0;        // since the last Base
    int _playCount = 0;        // throws since the last Base
    engine::Ref<SequencialObjectController> _soc;
    Clips _speakClips;
    // Kept so that Update can tell when the line is over and go back to Base.
    std::optional<AudioHandle> _speakHandle;
    std::shared_ptr<engine::AudioClip> _startClip;
    std::optional<AudioHandle> _startHandle;
    std::shared_ptr<engine::AudioClip> _jankenClip;
    // Also used to cut the call short when a hand is shown.
    std::optional<AudioHandle> _jankenHandle;
    std::shared_ptr<engine::AudioClip> _drawClip;
    std::optional<AudioHandle> _drawHandle;
    std::shared_ptr<engine::AudioClip> _ponClip;
    std::shared_ptr<engine::AudioClip> _shoClip;
    Clips _looseClips;
    Clips _winClips;
    // Sequence names handed to _soc; Draw has none of its own and reuses _janken.
    std::string _base = "Base";
    std::string _speak = "Speak";
    std::string _start = "Start";
    std::string _janken = "Janken";
    std::string _goo = "Goo";
    std::string _choki = "Choki";
    std::string _pa = "Pa";
    std::string _win = "Win";
    std::string _loose = "Loose";
    // May be empty; it is tested before each call.
    std::function<void()> OnTimeoutComplete;
    // Receives every state entered, including a hand that is left again within the same Janken
    // call.
    std::function<void(State)> OnChangedState;

    State CurState() const { return _curState; }

    void ChangeState(State next);
    // Plays one throw against the child's hand and ends in LooseIdle, DrawIdle or WinIdle.
    void Janken(enum JankenButton::Type buttonType);

    // The odds of a difficulty for one draw r in [0, 100).
    static Outcome Decide(enum Type type, int r);
    // The hand the opponent shows against the child's hand for an outcome.
    static State HandFor(enum JankenButton::Type childHand, Outcome outcome);

protected:
    void Update() override;

private:
    // Starts only the sound and sequence of a state; the clock, _curState and the callback belong
    // to ChangeState.
    void Enter(State next);
    void Play(const std::string& sequence);
    void StopIfPlaying(const std::optional<AudioHandle>& handle);
    bool IsPlaying(const std::optional<AudioHandle>& handle) const;
};

ENGINE_ENUM_NAMES(enum JankenMofli::Type, {JankenMofli::Type::Easy, "Easy"}, {JankenMofli::Type::Normal, "Normal"},
                  {JankenMofli::Type::Hard, "Hard"})
ENGINE_ENUM_NAMES(JankenMofli::State, {JankenMofli::State::Base, "Base"}, {JankenMofli::State::Speak, "Speak"},
                  {JankenMofli::State::Start, "Start"}, {JankenMofli::State::Janken, "Janken"},
                  {JankenMofli::State::JankenIdle, "JankenIdle"}, {JankenMofli::State::Draw, "Draw"},
                  {JankenMofli::State::DrawIdle, "DrawIdle"}, {JankenMofli::State::Goo, "Goo"},
                  {JankenMofli::State::Choki, "Choki"}, {JankenMofli::State::Pa, "Pa"},
                  {JankenMofli::State::WinIdle, "WinIdle"}, {JankenMofli::State::Win, "Win"},
                  {JankenMofli::State::LooseIdle, "LooseIdle"}, {JankenMofli::State::Loose, "Loose"})
