#pragma once

#include "cards/Bell/BellEvent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
}

// The bell itself comes down; a tap on the fallen bell hangs it back once `duration` has passed.
class BellFallEvent : public BellEvent
{
    ENGINE_TYPE(BellFallEvent, BellEvent)
public:
    std::vector<std::shared_ptr<engine::AudioClip>> nareClips;
    std::vector<std::shared_ptr<engine::AudioClip>> seClips;
    float duration = 3.0f; // seconds before it may end
    engine::Ref<engine::GameObject> defBellObject;
    engine::Ref<engine::GameObject> defBellObjectRope;
    engine::Ref<engine::GameObject> fallBellObject;
    bool canEnd = false;

    void PlayEvent() override;
    void EndEvent();
    void CanEndEnable();

private:
    void ShowHangingBell(bool shown);
};
