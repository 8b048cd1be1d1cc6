/*
 * Runs the parrot's poses from two sources: talk-back events, which move the parrot and the mascot
 * together, and touches, which start a timed reaction of the parrot alone. A touch interrupts the
 * talk-back, and Update counts the reaction down and lifts the interruption. The mascot runs the
 * same kind of countdown, and each reads the other's ActionElapsed so that the later one to finish
 * does the lifting.
 */
#include "cards/Parrot/ParrotBody.h"

#include "cards/Parrot/ParrotMofli.h"
#include "core/audio/AudioManager.h"
#include "core/audio/TalkBacker.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ParrotBody)

void ParrotBody::Describe(engine::TypeBuilder<ParrotBody>& type)
{
    type.Field("currentState", &ParrotBody::currentState)
        .Field("mofli", &ParrotBody::mofli)
        .Field("talk", &ParrotBody::talk)
        .Field("ActionElapsed", &ParrotBody::ActionElapsed);
}

void ParrotBody::Start()
{
    // Fetched before the first ChangeState, which could otherwise set the state but show no pose.
    activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
    if (!activeObjectSelector)
        engine::Log::Warning(GetGameObject().Path() + ": the parrot has no ActiveObjectSelector for its poses");
    ChangeState(State::Normal);
    TalkBacker* talkBacker = TalkBacker::Instance();
    if (!talkBacker)
    {
        engine::Log::Warning(GetGameObject().Path() + ": there is no talk-back for the parrot to listen with");
        return;
    }
    // Kept so that OnDestroy removes the listeners from the very object they were added to.
    _talkBacker.Reset(talkBacker);
    talkBacker->OnInputStart.AddListener(*this, &ParrotBody::OnInputStart);
    talkBacker->OnOutputStart.AddListener(*this, &ParrotBody::OnOutputStart);
    talkBacker->OnOutputEnd.AddListener(*this, &ParrotBody::OnOutputEnd);
}

void ParrotBody::OnDestroy()
{
    if (TalkBacker* talkBacker = _talkBacker.Get())
    {
        talkBacker->OnInputStart.RemoveListener(*this, &ParrotBody::OnInputStart);
        talkBacker->OnOutputStart.RemoveListener(*this, &ParrotBody::OnOutputStart);
        talkBacker->OnOutputEnd.RemoveListener(*this, &ParrotBody::OnOutputEnd);
    }
}

void ParrotBody::ChangeState(State state)
{
    // The enum value is the pose index, so reordering the states would show wrong poses. The state
    // is stored even when there is no selector.
    if (ActiveObjectSelector* selector = activeObjectSelector.Get())
        selector->SelectObjectByIndex(static_cast<int>(state));
    currentState = state;
}

void ParrotBody::OnInputStart()
{
    BothTo(State::Listen);
}

void ParrotBody::OnOutputStart()
{
    BothTo(State::Free);
}

void ParrotBody::OnOutputEnd()
{
    BothTo(State::Normal);
}

void ParrotBody::BothTo(State state)
{
    ChangeState(state);
    // The cast holds only while both enums keep the same values.
    if (ParrotMofli* other = mofli.Get())
        other->ChangeState(static_cast<ParrotMofli::State>(state));
}

void ParrotBody::OnTouchBegan(engine::PointerEventData& eventData)
{
    ActionElapsed = TOUCH_SECONDS;
    // Further touches during the reaction only set the countdown back to the full 1.8 seconds.
    if (currentState != State::Touch)
    {
        ChangeState(State::Touch);
        talk = true;
        ParrotMofli* other = mofli.Get();
        // The interruption ends the listening, so the mascot drops that pose; its other states are
        // left alone.
        if (other && other->currentState == ParrotMofli::State::Listen)
            other->ChangeState(ParrotMofli::State::Normal);
        if (TalkBacker* talkBacker = TalkBacker::Instance())
            talkBacker->IntrruputState(true);
    }
    VyxBehaviour::OnTouchBegan(eventData);
}

void ParrotBody::Update()
{
    if (talk)
    {
        ActionElapsed -= engine::Time::deltaTime();
        if (ActionElapsed <= 0.0f)
        {
            talk = false;
            ChangeState(State::Normal);
            const ParrotMofli* other = mofli.Get();
            TalkBacker* talkBacker = TalkBacker::Instance();
            // Touch the parrot at 0 s and the mascot at 1.2 s: at 1.8 s the mascot still has 0.4 s
            // left, so the talk-back stays interrupted, and the mascot lifts it at 2.2 s. A
            // finished countdown stays at or below zero, which is what the other side reads as
            // calm.
            if ((!other || other->ActionElapsed <= 0.0f) && talkBacker)
                talkBacker->IntrruputState(false);
        }
    }
    // The talk-back's own playback volume would ignore the tool bar's sound switch.
    if (TalkBacker* talkBacker = TalkBacker::Instance())
    {
        if (!_audio)
            _audio.Reset(engine::FindObjectOfType<AudioManager>());
        const AudioManager* audio = _audio.Get();
        // Written in each update, so the switch also acts on a playback already running; with no
        // audio manager the volume is full.
        talkBacker->SetVolume(audio && audio->Mute() ? 0.0f : 1.0f);
    }
}
