#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <functional>

// The spreading of a new colour: its frames carry the sprite mask that grows from the tapped point.
class ColorTransitionEffect : public engine::Behaviour
{
    ENGINE_TYPE(ColorTransitionEffect, engine::Behaviour)
public:
    static constexpr const char* PLAY_SEQUENCE = "play";

    engine::Ref<SequencialObjectController> _sequencialObjectController;
    std::function<void()> _onComplete;
    bool _isPlaying = false;

    void Play(std::function<void()> onComplete);

protected:
    void Update() override;
};
