#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <functional>

// Widening rings from a tap; tells its owner once its rings have played out.
class ColorRipple : public engine::Behaviour
{
    ENGINE_TYPE(ColorRipple, engine::Behaviour)
public:
    enum class RippleState
    {
        Idle = 0,
        Play = 1,
    };
    static constexpr const char* PLAY_SEQUENCE = "play";

    RippleState _curState = RippleState::Idle;
    engine::Ref<SequencialObjectController> _sequencialObjectController;
    std::function<void()> _onComplete;

    void Setup();
    void Play(std::function<void()> onComplete);

protected:
    void Update() override;
};

ENGINE_ENUM_NAMES(ColorRipple::RippleState, {ColorRipple::RippleState::Idle, "Idle"},
                  {ColorRipple::RippleState::Play, "Play"})
