/*
 * Pairs each mascot state with a random voice clip and an animation, and leaves timed states by
 * itself. Other objects call ChangeState, which reports the new state through OnChangedState;
 * Update ends Speak when its clip stops and Bad after BAD_SECONDS. Good has no timeout and lasts
 * until the next ChangeState call, which AshiatoMain::Play makes for a new round.
 */
#include "cards/Ashiato/AshiatoMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(AshiatoMofli)

void AshiatoMofli::Describe(engine::TypeBuilder<AshiatoMofli>& type)
{
    type.Field("_curState", &AshiatoMofli::_curState)
        .Field("_soc", &AshiatoMofli::_soc)
        .Field("_speakClips", &AshiatoMofli::_speakClips)
        .Field("_goodClips", &AshiatoMofli::_goodClips)
        .Field("_badClips", &AshiatoMofli::_badClips)
        .Field("_base", &AshiatoMofli::_base)
        .Field("_speak", &AshiatoMofli::_speak)
        .Field("_good", &AshiatoMofli::_good)
        .Field("_bad", &AshiatoMofli::_bad)
        .Operation("ChangeState", &AshiatoMofli::ChangeState);
}

namespace
{

// An empty list gives null, which ChangeState treats as silence; the animation still plays.
std::shared_ptr<engine::AudioClip> RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    if (clips.empty())
        return nullptr;
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

} // namespace

// Entering the current state again is not filtered out: it replays clip and animation and restarts
// the timer, so a second wrong answer after 1.5 seconds gives Bad another full 2 seconds.
void AshiatoMofli::ChangeState(State nextState)
{
    AudioManager* audio = AudioManager::Instance();
    switch (nextState)
    {
    case State::Base:
        PlaySequence(_base);
        break;
    case State::Speak:
        // Only the question needs a handle, because Update waits for this clip to finish. Clearing
        // it otherwise keeps Update from waiting on an earlier question.
        if (const auto clip = RandomClip(_speakClips); clip && audio)
            _speakHandle = audio->PlayManageSE(clip);
        else
            _speakHandle.reset();
        PlaySequence(_speak);
        break;
    case State::Good:
        if (const auto clip = RandomClip(_goodClips); clip && audio)
            audio->PlaySE(clip);
        PlaySequence(_good);
        break;
    case State::Bad:
        if (const auto clip = RandomClip(_badClips); clip && audio)
            audio->PlaySE(clip);
        PlaySequence(_bad);
        break;
    }
    _curState = nextState;
    _elapsedTime = 0.0f;
    // The listener is called last, so it already sees the new state and a zeroed timer.
    if (const std::function<void(State)> callback = OnChangedState)
        callback(nextState);
}

void AshiatoMofli::Update()
{
    _elapsedTime += engine::Time::deltaTime();
    if (_curState == State::Speak)
    {
        const AudioManager* audio = AudioManager::Instance();
        if (audio && audio->IsPlayingSE(_speakHandle))
            return;
        // The listener runs while the state is still Speak. The change to Base follows it and so
        // decides the state the mascot ends up in.
        if (const std::function<void()> callback = OnCompleteSpeak)
            callback();
        ChangeState(State::Base);
    }
    else if (_curState == State::Bad && _elapsedTime > BAD_SECONDS)
        ChangeState(State::Base);
}

void AshiatoMofli::PlaySequence(const std::string& name)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(name);
}
