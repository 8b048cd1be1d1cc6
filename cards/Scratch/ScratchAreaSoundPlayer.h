#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
struct AudioClip;
}

// The rubbing sound of one area: while it is switched on and the pointer is held over the area's collider,
// scratching sounds follow one another.
class ScratchAreaSoundPlayer : public engine::Behaviour
{
    ENGINE_TYPE(ScratchAreaSoundPlayer, engine::Behaviour)
public:
    int _layerMask = 0; // layers of the point test: the area collider's own
    std::vector<std::shared_ptr<engine::AudioClip>> _scratchingSEs;
    bool _isTouching = false;
    std::optional<AudioHandle> _handle;
    bool IsPlaying = false; // sound enabled

    void Init();

protected:
    void Update() override;

private:
    bool PointerOverArea() const;
};
