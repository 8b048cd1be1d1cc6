/*
 * Runs one opponent of a janken game as a state machine. ChangeState enters a state: it starts
 * that state's sound and sequence, restarts the clock and tells the listener, while Update moves
 * on when a sound ends or a wait runs out. A throw comes in through Janken, which draws a number,
 * turns it into an outcome and then a hand, and passes through the hand's state into a waiting
 * one. The throw and draw counts carry over between throws and are cleared on entering Base.
 */
#include "cards/Janken/JankenMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(JankenMofli)

void JankenMofli::Describe(engine::TypeBuilder<JankenMofli>& type)
{
    type.Field("_type", &JankenMofli::_type)
        .Field("_soc", &JankenMofli::_soc)
        .Field("_speakClips", &JankenMofli::_speakClips)
        .Field("_startClip", &JankenMofli::_startClip)
        .Field("_jankenClip", &JankenMofli::_jankenClip)
        .Field("_drawClip", &JankenMofli::_drawClip)
        .Field("_ponClip", &JankenMofli::_ponClip)
        .Field("_shoClip", &JankenMofli::_shoClip)
        .Field("_looseClips", &JankenMofli::_looseClips)
        .Field("_winClips", &JankenMofli::_winClips)
        .Field("_base", &JankenMofli::_base)
        .Field("_speak", &JankenMofli::_speak)
        .Field("_start", &JankenMofli::_start)
        .Field("_janken", &JankenMofli::_janken)
        .Field("_goo", &JankenMofli::_goo)
        .Field("_choki", &JankenMofli::_choki)
        .Field("_pa", &JankenMofli::_pa)
        .Field("_win", &JankenMofli::_win)
        .Field("_loose", &JankenMofli::_loose);
}

namespace
{

// An empty list gives an empty pointer. Otherwise the result refers into the caller's list, so it
// holds only while that list stays unchanged.
const std::shared_ptr<engine::AudioClip>& Pick(const JankenMofli::Clips& clips)
{
    // Static because a reference is returned: a local would be gone before the caller reads it.
    static const std::shared_ptr<engine::AudioClip> none;
    if (clips.empty())
        return none;
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

} // namespace

JankenMofli::Outcome JankenMofli::Decide(enum Type type, int r)
{
    struct Odds
    {
        int loseBelow; // the child wins under this
        int drawBelow;
    };
    // Out of 100 draws the opponent loses, draws and wins 30/30/40 on Hard, 60/20/20 on Normal and
    // 90/5/5 on Easy. On Normal, r = 59 loses, 60 draws and 80 wins.
    const Odds odds = type == Type::Hard ? Odds{30, 60} : type == Type::Normal ? Odds{60, 80} : Odds{90, 95};
    if (r < odds.loseBelow)
        return Outcome::MofliLoses;
    if (r < odds.drawBelow)
        return Outcome::Draw;
    return Outcome::MofliWins;
}

JankenMofli::State JankenMofli::HandFor(enum JankenButton::Type childHand, Outcome outcome)
{
    // Goo beats Choki, Choki beats Pa, Pa beats Goo: the hand after the child's in this order loses to it.
    static constexpr State HANDS[] = {State::Goo, State::Choki, State::Pa};
    // The cast relies on JankenButton::Type numbering its hands from zero in the order of HANDS.
    const int child = static_cast<int>(childHand);
    // With Choki as 1, a lost round gives (1 + 1) % 3 = 2, Pa, which Choki beats; a won round
    // gives (1 + 2) % 3 = 0, Goo; a draw repeats Choki.
    const int offset = outcome == Outcome::MofliLoses ? 1 : outcome == Outcome::MofliWins ? 2 : 0;
    return HANDS[(child + offset) % 3];
}

void JankenMofli::ChangeState(State next)
{
    Enter(next);
    _elapsedTime = 0.0f;
    _curState = next;
    // Called last, so the listener finds the new state and a fresh clock, and a further
    // ChangeState made from inside it is not overwritten here.
    if (OnChangedState)
        OnChangedState(next);
}

void JankenMofli::Enter(State next)
{
    AudioManager* audio = AudioManager::Instance();
    switch (next)
    {
    case State::Base:
        Play(_base);
        _drawCount = _playCount = 0;
        break;
    case State::Speak:
        if (audio)
            _speakHandle = audio->PlayManageSE(Pick(_speakClips));
        Play(_speak);
        break;
    case State::Start:
        if (audio)
            _startHandle = audio->PlayManageSE(_startClip);
        Play(_start);
        break;
    case State::Janken:
        if (audio)
            _jankenHandle = audio->PlayManageSE(_jankenClip);
        Play(_janken);
        break;
    case State::Draw:
        if (audio)
            _drawHandle = audio->PlayManageSE(_drawClip);
        Play(_janken);
        break;
    case State::Goo:
    case State::Choki:
    case State::Pa:
        // A throw can come while the call is still sounding, so the call is cut before the hand's
        // own sound.
        StopIfPlaying(_jankenHandle);
        // Janken has already counted this throw, so a first throw has _playCount 1 and gets
        // _ponClip even when it is itself a draw. The throw after that draw has counts of 2 and at
        // least 1, which picks _shoClip.
        if (audio)
            audio->PlaySE(_playCount >= 2 && _drawCount >= 1 ? _shoClip : _ponClip);
        Play(next == State::Goo ? _goo : next == State::Choki ? _choki : _pa);
        break;
    case State::Win:
        if (audio)
            audio->PlaySE(Pick(_winClips));
        Play(_win);
        break;
    case State::Loose:
        if (audio)
            audio->PlaySE(Pick(_looseClips));
        Play(_loose);
        break;
    // The waits start no sequence, so the hand or call begun just before is not replaced.
    case State::JankenIdle:
    case State::DrawIdle:
    case State::WinIdle:
    case State::LooseIdle:
        break;
    }
}

void JankenMofli::Janken(enum JankenButton::Type buttonType)
{
    // Both counts go up before the hand is entered, because Enter reads them to choose the sound.
    ++_playCount;
    const int r = engine::Random::Range(0, 100);
    engine::Log::Info("r=" + std::to_string(r));
    const Outcome outcome = Decide(_type, r);
    if (outcome == Outcome::Draw)
    {
        ++_drawCount;
        engine::Log::Info("drawcount:" + std::to_string(_drawCount));
    }
    // Two changes in one call: the first starts the hand and reports it, the second moves straight
    // on to the wait whose clock Update watches. The listener hears of both.
    ChangeState(HandFor(buttonType, outcome));
    ChangeState(outcome == Outcome::MofliLoses ? State::LooseIdle
                : outcome == Outcome::Draw     ? State::DrawIdle
                                               : State::WinIdle);
}

void JankenMofli::Update()
{
    _elapsedTime += engine::Time::deltaTime();
    switch (_curState)
    {
    case State::Speak:
        // Without an audio manager IsPlaying is false, so the states that wait for a sound end on
        // the next Update.
        if (!IsPlaying(_speakHandle))
            ChangeState(State::Base);
        break;
    case State::Start:
        if (_elapsedTime > START_SECONDS)
            ChangeState(State::Janken);
        break;
    case State::Janken:
        if (!IsPlaying(_jankenHandle))
            ChangeState(State::JankenIdle);
        break;
    case State::JankenIdle:
        if (_elapsedTime > CALL_REPEAT_SECONDS)
            ChangeState(State::Janken);
        break;
    case State::Draw:
        if (!IsPlaying(_drawHandle))
            ChangeState(State::DrawIdle);
        break;
    case State::DrawIdle:
        if (_elapsedTime > CALL_REPEAT_SECONDS)
            ChangeState(State::Draw);
        break;
    case State::WinIdle:
        if (_elapsedTime > RESULT_WAIT_SECONDS)
            ChangeState(State::Win);
        break;
    case State::LooseIdle:
        if (_elapsedTime > RESULT_WAIT_SECONDS)
            ChangeState(State::Loose);
        break;
    case State::Win:
    case State::Loose:
        // The state is not changed here; leaving the result is up to the callback or another
        // caller.
        if (_elapsedTime > TIMEOUT_SECONDS && OnTimeoutComplete)
            OnTimeoutComplete();
        break;
    default:
        break;
    }
}

void JankenMofli::Play(const std::string& sequence)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(sequence);
}

void JankenMofli::StopIfPlaying(const std::optional<AudioHandle>& handle)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && audio->IsPlayingSE(handle))
        audio->StopManageSE(handle);
}

bool JankenMofli::IsPlaying(const std::optional<AudioHandle>& handle) const
{
    const AudioManager* audio = AudioManager::Instance();
    return audio && audio->IsPlayingSE(handle);
}
