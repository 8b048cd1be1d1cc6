/*
 * Gives the buttons their common steps: judging a press, playing and stopping sounds, restarting
 * routines and switching poses. A press enters through PressRule, which counts it with the board's
 * manager and then runs either the button's gag or the blast; Release takes one off that count.
 * The sound and routine helpers work on a handle field passed by reference, so what one call
 * leaves there is what the next one stops or reuses.
 */
#include "cards/Button/ButtonButtonBase.h"

#include "cards/Button/ButtonButtonManager.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ButtonButtonBase)

void ButtonButtonBase::Describe(engine::TypeBuilder<ButtonButtonBase>& type)
{
    type.Operation("Explode", &ButtonButtonBase::Explode)
        .Operation("SetFlashImage", &ButtonButtonBase::SetFlashImage)
        .Operation("SwitchOn", &ButtonButtonBase::SwitchOn)
        .Operation("Reset", &ButtonButtonBase::Reset)
        .Operation("Test", &ButtonButtonBase::Test);
}

ButtonButtonManager* ButtonButtonBase::Manager()
{
    return ButtonButtonManager::Instance();
}

void ButtonButtonBase::PressRule(const std::function<void()>& switchOn)
{
    ButtonButtonManager* manager = Manager();
    // Asking the question is also what counts the press, so it is asked once per press. With two
    // fingers down the third makes 3 > 2 and the board blows up. Without a manager the gag simply
    // runs.
    if (manager && manager->IsOverTouchButtonCount())
        manager->Explode();
    else
        switchOn();
}

void ButtonButtonBase::Release()
{
    if (ButtonButtonManager* manager = Manager())
        manager->SubTouchButtonCount();
}

void ButtonButtonBase::PlayOn(const std::shared_ptr<engine::AudioClip>& clip, std::optional<AudioHandle>& handle)
{
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(clip, handle);
}

void ButtonButtonBase::StopSound(std::optional<AudioHandle>& handle)
{
    if (!handle)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(handle);
    // Cleared even when there is no audio manager, so the field never keeps a handle that was
    // given up.
    handle.reset();
}

bool ButtonButtonBase::IsPlaying(const std::optional<AudioHandle>& handle)
{
    AudioManager* audio = AudioManager::Instance();
    return audio && audio->IsPlayingSE(handle);
}

// The handle comes by value because the routine outlives the call: a reference would follow the
// field through later plays and resets.
engine::Routine ButtonButtonBase::WaitForSound(std::optional<AudioHandle> handle)
{
    if (ButtonButtonManager* manager = Manager())
        co_await manager->WaitForManagedSE(handle);
}

void ButtonButtonBase::StopRoutineField(engine::RoutineHandle& routine)
{
    if (!routine)
        return;
    StopRoutine(routine);
    routine = {};
}

void ButtonButtonBase::RestartRoutine(engine::RoutineHandle& routine, engine::Routine body)
{
    // The old routine is stopped first, so one field never tracks a new body while the old one
    // still runs.
    StopRoutineField(routine);
    routine = StartRoutine(std::move(body));
}

void ButtonButtonBase::ShowPose(ActiveObjectSelector* selector, const std::string& name)
{
    if (selector)
        selector->SelectObjectByName(name);
}

void ButtonButtonBase::SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void ButtonButtonBase::TakeOwnSelector(engine::Ref<ActiveObjectSelector>& selector)
{
    if (!selector)
        selector.Reset(GetComponent<ActiveObjectSelector>());
}

void ButtonButtonBase::HideIfShown(engine::GameObject* object)
{
    if (object && object->ActiveSelf())
        object->SetActive(false);
}
