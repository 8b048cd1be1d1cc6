/*
 * Keeps the templates, sounds and running ripples of a colour effect player, and the flag by which
 * callers hold back a second transition. Ripples need no such gate and may overlap.
 */
#pragma once

#include "cards/Color/ColorRipple.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

// Makes the ripples of taps and the transitions that spread a new colour, and clears each away when it has played.
class ColorEffectController : public engine::Behaviour
{
    ENGINE_TYPE(ColorEffectController, engine::Behaviour)
public:
    std::shared_ptr<engine::GameObject> _ripplePrefab;
    std::shared_ptr<engine::GameObject> _transitionEffectPrefab;
    engine::Ref<engine::GameObject> _rippleRoot;
    std::vector<std::shared_ptr<engine::AudioClip>> _rippleSE;
    // Ripples still playing: PlayRipple adds them and RemoveRipple takes them out. These Refs may
    // be empty, so test before use.
    std::vector<engine::Ref<ColorRipple>> _ripples;

    bool IsPlayingTransition() const { return _isPlayingTransition; }
    // Lets the owner of a panel clear the flag when it sets itself up afresh.
    void SetIsPlayingTransition(bool playing) { _isPlayingTransition = playing; }

    void PlayRipple(glm::vec3 pos, std::function<void()> onComplete = nullptr);
    void RemoveRipple(ColorRipple& ripple);
    void PlayTransition(glm::vec3 pos, std::function<void()> onComplete = nullptr);
    void Setup();

private:
    bool _isPlayingTransition = false;
};
