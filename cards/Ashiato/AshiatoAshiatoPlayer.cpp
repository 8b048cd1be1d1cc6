/*
 * Plays one of several sequences with its sound and reports back after a fixed time. Play shows
 * the chosen object, starts it and the sound, and enters the Play state; Update counts
 * PLAY_SECONDS, returns to Idle and calls OnComplete. The end depends on this clock alone, not on
 * the sequence or sound finishing.
 */
#include "cards/Ashiato/AshiatoAshiatoPlayer.h"

#include "cards/Ashiato/AshiatoSequenceObjectController.h"
#include "cards/Ashiato/AshiatoSequentialSoundPlayer.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(AshiatoAshiatoPlayer)

void AshiatoAshiatoPlayer::Describe(engine::TypeBuilder<AshiatoAshiatoPlayer>& type)
{
    type.Field("_curState", &AshiatoAshiatoPlayer::_curState)
        .Field("_soces", &AshiatoAshiatoPlayer::_soces)
        .Field("_soundPlayer", &AshiatoAshiatoPlayer::_soundPlayer)
        .Field("_tireClip", &AshiatoAshiatoPlayer::_tireClip)
        .Operation("Play", &AshiatoAshiatoPlayer::Play);
}

void AshiatoAshiatoPlayer::Play(int index)
{
    for (std::size_t i = 0; i < _soces.size(); ++i)
        if (AshiatoSequenceObjectController* soc = _soces[i].Get())
            soc->GetGameObject().SetActive(static_cast<int>(i) == index);
    // An index outside the list hides the sequences and skips this step, yet the sound step and
    // the timed wait still run.
    if (index >= 0 && static_cast<std::size_t>(index) < _soces.size())
        if (AshiatoSequenceObjectController* soc = _soces[static_cast<std::size_t>(index)].Get())
            soc->Play();
    if (index == TIRE_INDEX)
    {
        if (AudioManager* audio = AudioManager::Instance(); audio && _tireClip)
            audio->PlaySE(_tireClip);
    }
    else if (AshiatoSequentialSoundPlayer* steps = _soundPlayer.Get())
        steps->Play();
    ChangeState(State::Play);
}

void AshiatoAshiatoPlayer::ChangeState(State nextState)
{
    _curState = nextState;
    // Reset even when the state is unchanged, so a second Play during the first restarts the wait.
    _elapsedTime = 0.0f;
}

void AshiatoAshiatoPlayer::Update()
{
    _elapsedTime += engine::Time::deltaTime();
    if (_curState != State::Play || _elapsedTime <= PLAY_SECONDS)
        return;
    ChangeState(State::Idle);
    // Idle is set first, so a callback that calls Play keeps its new state. The copy keeps the
    // running function alive if the callback replaces OnComplete.
    if (const std::function<void()> callback = OnComplete)
        callback();
}
