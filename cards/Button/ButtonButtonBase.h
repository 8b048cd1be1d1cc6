#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class GameObject;
} // namespace engine

class ActiveObjectSelector;
class ButtonButtonManager;

// One gag button of the board. A plain component: its pointer handlers are bound in the scene, and the board keeps
// the count of fingers on buttons.
class ButtonButtonBase : public engine::Behaviour
{
    ENGINE_TYPE(ButtonButtonBase, engine::Behaviour)
public:
    virtual void Explode() {}
    virtual void SetFlashImage(bool active) { (void)active; }
    virtual void SwitchOn() {}
    virtual void Reset() {}
    virtual void Test() {}

protected:
    static ButtonButtonManager* Manager();
    // A press over the board's count blows the board up instead of running the button's own gag.
    static void PressRule(const std::function<void()>& switchOn);
    static void Release();

    // Every play passes the field's handle and keeps the one returned, so the button's next sound takes its channel.
    static void PlayOn(const std::shared_ptr<engine::AudioClip>& clip, std::optional<AudioHandle>& handle);
    static void StopSound(std::optional<AudioHandle>& handle);
    static bool IsPlaying(const std::optional<AudioHandle>& handle);
    // Waits, as a part of the calling routine, until the handle's channel has stopped.
    static engine::Routine WaitForSound(std::optional<AudioHandle> handle);

    void StopRoutineField(engine::RoutineHandle& routine);
    void RestartRoutine(engine::RoutineHandle& routine, engine::Routine body);

    static void ShowPose(ActiveObjectSelector* selector, const std::string& name);
    static void SetActive(engine::GameObject* object, bool active);
    // The first frame's set-up every button shares: its own selector when none is authored, the highlight hidden.
    void TakeOwnSelector(engine::Ref<ActiveObjectSelector>& selector);
    static void HideIfShown(engine::GameObject* object);
};
