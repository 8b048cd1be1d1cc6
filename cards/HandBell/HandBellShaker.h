#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
struct AudioClip;
}

class HandBellBell;

// Shaking the device rings the whole set at once with one sound; further shakes wait until that sound ends.
class HandBellShaker : public engine::Behaviour
{
    ENGINE_TYPE(HandBellShaker, engine::Behaviour)
public:
    static constexpr const char* SHAKE_KEY = "1"; // a developer's stand-in for a shake

    std::vector<std::shared_ptr<engine::AudioClip>> _shakeClips;
    std::vector<engine::Ref<HandBellBell>> _bells;
    float _velocityThreshold = 10.0f; // acceleration, in g
    std::optional<AudioHandle> _handle;
    bool _isPlaying = false;

    void Shake();

protected:
    void Update() override;
};
