#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
class SpriteRenderer;
}

// One trail: its prints switched on one by one, in order, every `_interval` seconds.
class AshiatoSequenceObjectController : public engine::Behaviour
{
    ENGINE_TYPE(AshiatoSequenceObjectController, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    float _elapsedTime = 0.0f;
    float _interval = 0.5f; // seconds between prints
    bool _isPlaying = false;
    int _curIndex = 0; // the next print to show

    // Every print off.
    void Reset();
    // All prints off, then revealed from the first.
    void Play();

protected:
    void Start() override;
    void Update() override;
};
