/*
 * Gives the mascot its poses, its voice and its half of the touch handshake with the parrot. A
 * touch plays the voice, interrupts the talk-back and starts a countdown; Update ends it and lifts
 * the interruption if the parrot is calm too. The talk-back's phases arrive from the parrot
 * through ChangeState, so no listeners are registered here.
 */
#include "cards/Parrot/ParrotMofli.h"

#include "cards/Parrot/ParrotBody.h"
#include "core/audio/AudioManager.h"
#include "core/audio/TalkBacker.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ParrotMofli)

void ParrotMofli::Describe(engine::TypeBuilder<ParrotMofli>& type)
{
    type.Field("parrot", &ParrotMofli::parrot)
        .Field("currentState", &ParrotMofli::currentState)
        .Field("voice", &ParrotMofli::voice)
        .Field("talk", &ParrotMofli::talk)
        .Field("ActionElapsed", &ParrotMofli::ActionElapsed);
}

void ParrotMofli::Start()
{
    activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
    if (!activeObjectSelector)
        engine::Log::Warning(GetGameObject().Path() + ": the mascot has no ActiveObjectSelector for its poses");
    // Needs the selector found above, or the first pose would not be shown.
    ChangeState(State::Normal);
}

void ParrotMofli::ChangeState(State state)
{
    if (ActiveObjectSelector* selector = activeObjectSelector.Get())
        selector->SelectObjectByIndex(static_cast<int>(state));
    currentState = state;
}

void ParrotMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    ChangeState(State::Touch);
    // Each touch speaks again, even during a running reaction. Passing the old handle keeps the
    // voice on its channel.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(voice, handle);
    talk = true;
    ActionElapsed = TOUCH_SECONDS;
    if (TalkBacker* talkBacker = TalkBacker::Instance())
        talkBacker->IntrruputState(true);
    ParrotBody* other = parrot.Get();
    // Only the talk-back poses are cleared. A parrot in Touch keeps its pose until its own
    // countdown ends.
    if (other && (other->currentState == ParrotBody::State::Free || other->currentState == ParrotBody::State::Listen))
        other->ChangeState(ParrotBody::State::Normal);
    VyxBehaviour::OnTouchBegan(eventData);
}

void ParrotMofli::Update()
{
    if (talk)
    {
        ActionElapsed -= engine::Time::deltaTime();
        if (ActionElapsed <= 0.0f)
        {
            talk = false;
            ChangeState(State::Normal);
            const ParrotBody* other = parrot.Get();
            TalkBacker* talkBacker = TalkBacker::Instance();
            // While the parrot has time left, the lifting is left to its Update: a mascot touch
            // ending at 1.0 s with the parrot at 0.5 s leaves the talk-back interrupted for that
            // half second.
            if ((!other || other->ActionElapsed <= 0.0f) && talkBacker)
                talkBacker->IntrruputState(false);
        }
    }
    // The keys set neither talk nor the countdown, so a pose chosen this way stays until something
    // else changes the state.
    if (engine::Input::GetKeyDown("t"))
        ChangeState(State::Touch);
    if (engine::Input::GetKeyDown("l"))
        ChangeState(State::Listen);
}
