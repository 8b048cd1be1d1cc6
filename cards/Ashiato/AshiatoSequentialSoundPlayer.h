#pragma once

#include "engine/object/Behaviour.h"

#include <memory>
#include <vector>

namespace engine
{
struct AudioClip;
}

// The footsteps under a trail: the clips of `_ses` in order, one every `_interval` seconds.
class AshiatoSequentialSoundPlayer : public engine::Behaviour
{
    ENGINE_TYPE(AshiatoSequentialSoundPlayer, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::AudioClip>> _ses;
    float _elapsedTime = 0.0f;
    float _interval = 0.3f; // seconds between steps
    bool _isPlaying = false;
    int _curIndex = 0; // the next step to play

    void Play();

protected:
    void Update() override;
};
