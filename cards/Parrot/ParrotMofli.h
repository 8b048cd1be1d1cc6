#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

namespace engine
{
struct AudioClip;
}

class ActiveObjectSelector;
class ParrotBody;

// The mascot beside the parrot: it follows the talk-back's phases with the parrot, and a touch makes it speak,
// which stops the talk-back until both have calmed down.
class ParrotMofli : public VyxBehaviour
{
    ENGINE_TYPE(ParrotMofli, VyxBehaviour)
public:
    // The same values as the parrot's; also the index of the pose each state shows.
    enum class State
    {
        Normal = 0,
        Touch = 1,
        Listen = 2,
        Talk = 3,
        Free = 4,
    };

    static constexpr float TOUCH_SECONDS = 1.0f;

    engine::Ref<ParrotBody> parrot;
    State currentState = State::Normal;
    std::optional<AudioHandle> handle; // the voice's one managed channel, so a new touch cuts the last voice
    std::shared_ptr<engine::AudioClip> voice;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    bool talk = false;
    float ActionElapsed = 0.0f;

    void ChangeState(State state);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
};

ENGINE_ENUM_NAMES(ParrotMofli::State, {ParrotMofli::State::Normal, "Normal"}, {ParrotMofli::State::Touch, "Touch"},
                  {ParrotMofli::State::Listen, "Listen"}, {ParrotMofli::State::Talk, "Talk"},
                  {ParrotMofli::State::Free, "Free"})
