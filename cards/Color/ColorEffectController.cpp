/*
 * Creates ripples and colour transitions from templates, plays them and destroys them through the
 * callback each one gets. Any number of ripples may run together, tracked in _ripples. Transitions
 * share one flag, _isPlayingTransition, which is raised on entry and lowered after the caller's
 * onComplete has run; PlayTransition does not test it, so callers ask IsPlayingTransition first.
 */
#include "cards/Color/ColorEffectController.h"

#include "cards/Color/ColorTransitionEffect.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <utility>

ENGINE_DEFINE_TYPE(ColorEffectController)

void ColorEffectController::Describe(engine::TypeBuilder<ColorEffectController>& type)
{
    type.Field("_ripplePrefab", &ColorEffectController::_ripplePrefab)
        .Field("_transitionEffectPrefab", &ColorEffectController::_transitionEffectPrefab)
        .Field("_rippleRoot", &ColorEffectController::_rippleRoot)
        .Field("_rippleSE", &ColorEffectController::_rippleSE)
        .Operation("Setup", &ColorEffectController::Setup);
}

void ColorEffectController::Setup()
{
    // Lowers the flag only; ripples already running are left to finish.
    _isPlayingTransition = false;
}

// If the template is missing or has no ColorRipple, this returns with an error logged and
// onComplete is not called.
void ColorEffectController::PlayRipple(glm::vec3 pos, std::function<void()> onComplete)
{
    if (!_ripplePrefab)
    {
        engine::Log::Error("ColorEffectController " + GetGameObject().Name() + ": no ripple template");
        return;
    }
    engine::GameObject* root = _rippleRoot.Get();
    engine::GameObject& made = engine::Instantiate(*_ripplePrefab, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                   root ? &root->GetTransform() : nullptr);
    ColorRipple* ripple = made.GetComponent<ColorRipple>();
    if (!ripple)
    {
        engine::Log::Error("ColorEffectController: the ripple template has no ColorRipple");
        engine::Destroy(made);
        return;
    }
    ripple->Setup();
    _ripples.emplace_back(ripple);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(_rippleSE);
    // The callback runs later, when the controller or the ripple may be gone, so it holds Refs and
    // tests them in place of raw pointers. onComplete runs even if both are gone.
    const engine::Ref<ColorEffectController> self(this);
    const engine::Ref<ColorRipple> played(ripple);
    ripple->Play(
        [self, played, onComplete = std::move(onComplete)]
        {
            if (ColorEffectController* controller = self.Get())
                if (ColorRipple* done = played.Get())
                    controller->RemoveRipple(*done);
            if (onComplete)
                onComplete();
        });
}

void ColorEffectController::RemoveRipple(ColorRipple& ripple)
{
    engine::Destroy(ripple.GetGameObject());
    // Matches the entry whether or not Destroy has emptied its Ref yet, and sweeps out other empty
    // ones as well.
    std::erase_if(_ripples, [&](const engine::Ref<ColorRipple>& live) { return !live || live.Get() == &ripple; });
}

void ColorEffectController::PlayTransition(glm::vec3 pos, std::function<void()> onComplete)
{
    _isPlayingTransition = true;
    ColorTransitionEffect* effect = nullptr;
    if (_transitionEffectPrefab)
    {
        engine::GameObject& made =
            engine::Instantiate(*_transitionEffectPrefab, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
        effect = made.GetComponent<ColorTransitionEffect>();
        // An object without the component is useless here; effect stays null and the fallback
        // below takes over.
        if (!effect)
            engine::Destroy(made);
    }
    if (!effect)
    {
        // Without its effect the change still happens, only at once.
        engine::Log::Error("ColorEffectController " + GetGameObject().Name() + ": no transition template");
        // Called with the flag still up, in the same order as after a real effect, so onComplete
        // sees IsPlayingTransition() as true on both paths.
        if (onComplete)
            onComplete();
        _isPlayingTransition = false;
        return;
    }
    const engine::Ref<ColorEffectController> self(this);
    const engine::Ref<ColorTransitionEffect> played(effect);
    effect->Play(
        [self, played, onComplete = std::move(onComplete)]
        {
            // The caller applies the new colour before the effect is destroyed, so the old colour
            // does not show again in between.
            if (onComplete)
                onComplete();
            if (ColorTransitionEffect* done = played.Get())
                engine::Destroy(done->GetGameObject());
            if (ColorEffectController* controller = self.Get())
                controller->_isPlayingTransition = false;
        });
}
