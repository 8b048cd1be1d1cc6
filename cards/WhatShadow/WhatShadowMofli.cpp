/*
 * Runs the mascot's states, each pairing a sequence with, for some, a spoken line. Awake enters
 * Start, and after a short delay Update moves to Talk; Talk and Next fall back to Def when their
 * line is over. Answer has no timed end and lasts until another state is requested. Each kind of
 * line has its own audio handle, which is how Update knows whether that line is still playing.
 */
#include "cards/WhatShadow/WhatShadowMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(WhatShadowMofli)

namespace
{
bool IsPlaying(const std::optional<AudioHandle>& handle)
{
    const AudioManager* audio = AudioManager::Instance();
    // An empty handle counts as silent, so a state whose clip list is empty goes back to Def at
    // the next Update instead of hanging.
    return handle && audio && audio->IsPlayingSE(handle);
}

// A random line of `clips` on the channel of `handle`, after stopping what still plays there.
void Say(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::optional<AudioHandle>& handle)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || clips.empty())
        return;
    if (audio->IsPlayingSE(handle))
        audio->StopManageSE(handle);
    // The old handle is passed in as well as overwritten, so the new line can go on the same
    // channel.
    handle = audio->PlayManageSE(clips, handle);
}
} // namespace

void WhatShadowMofli::Describe(engine::TypeBuilder<WhatShadowMofli>& type)
{
    type.Field("_talkClips", &WhatShadowMofli::_talkClips)
        .Field("_answerClips", &WhatShadowMofli::_answerClips)
        .Field("_nextClips", &WhatShadowMofli::_nextClips)
        .Field("_defStateName", &WhatShadowMofli::_defStateName)
        .Field("_talkStateName", &WhatShadowMofli::_talkStateName)
        .Field("_answerStateName", &WhatShadowMofli::_answerStateName)
        .Field("_nextStateName", &WhatShadowMofli::_nextStateName)
        .Operation("Answer", &WhatShadowMofli::Answer)
        .Operation("Next", &WhatShadowMofli::Next);
}

void WhatShadowMofli::Awake()
{
    VyxBehaviour::Awake();
    // Found before ChangeState, because PlaySequence does nothing while _soc is empty.
    _soc = GetGameObject().GetComponentInChildren<SequencialObjectController>(true);
    ChangeState(MofliState::Start);
}

void WhatShadowMofli::ChangeState(MofliState next)
{
    // Cleared on every entry, even into the same state, so the time counts from the latest change.
    _elapsedTime = 0.0f;
    switch (next)
    {
    // Touch is left as it was, so a tap during the question stops it and asks again.
    case MofliState::Talk:
        PlaySequence(_talkStateName);
        Say(_talkClips, _talkAudioHandle);
        break;
    case MofliState::Answer:
        // Off during the answer, and it stays off through Next until Def turns it on again.
        SetIsEnabled(false);
        PlaySequence(_answerStateName);
        break;
    case MofliState::Next:
        SetIsEnabled(false);
        PlaySequence(_nextStateName);
        Say(_nextClips, _nextAudioHandle);
        break;
    case MofliState::Def:
    case MofliState::Start:
        SetIsEnabled(true);
        PlaySequence(_defStateName);
        break;
    }
    _curState = next;
}

void WhatShadowMofli::Answer(int answerIndex)
{
    // The state changes before anything about audio is checked, so the answer sequence plays even
    // when there is no manager or no matching clip.
    ChangeState(MofliState::Answer);
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    if (audio->IsPlayingSE(_answerAudioHandle))
        audio->StopManageSE(_answerAudioHandle);
    // The index picks a fixed clip, not a random one as in Say. With 5 clips, 0 to 4 are valid; -1
    // and 5 are logged and stay silent.
    if (answerIndex < 0 || answerIndex >= static_cast<int>(_answerClips.size()))
    {
        engine::Log::Error(GetGameObject().Path() + ": no answer line for character " + std::to_string(answerIndex));
        return;
    }
    _answerAudioHandle = audio->PlayManageSE(_answerClips[static_cast<std::size_t>(answerIndex)]);
}

void WhatShadowMofli::Next()
{
    ChangeState(MofliState::Next);
}

void WhatShadowMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    // A tap during the opening delay asks right away, and since the state is no longer Start the
    // delayed question does not follow.
    ChangeState(MofliState::Talk);
}

void WhatShadowMofli::Update()
{
    _elapsedTime += engine::Time::deltaTime();
    switch (_curState)
    {
    case MofliState::Start:
        // The limit itself is not enough: with frames of 0.25 s the fourth reaches 1.0 and waits,
        // and the fifth, at 1.25, starts the question.
        if (_elapsedTime > START_TALK_DELAY)
            ChangeState(MofliState::Talk);
        break;
    case MofliState::Talk:
        if (!IsPlaying(_talkAudioHandle))
            ChangeState(MofliState::Def);
        break;
    case MofliState::Next:
        if (!IsPlaying(_nextAudioHandle))
            ChangeState(MofliState::Def);
        break;
    case MofliState::Answer:
    case MofliState::Def:
        break;
    }
}

void WhatShadowMofli::PlaySequence(const std::string& name)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(name);
}
