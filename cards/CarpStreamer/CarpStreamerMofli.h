#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <vector>

namespace engine
{
struct AudioClip;
}

class ActiveObjectSelector;

// The Mofli riding a streamer: when it loses its hold it cries out, and after a moment drops out of the sky.
class CarpStreamerMofli : public engine::Behaviour
{
    ENGINE_TYPE(CarpStreamerMofli, engine::Behaviour)
public:
    static constexpr float HOLD_SECONDS = 1.0f; // between slipping off and falling
    static constexpr float FALL_PER_FRAME = 0.2f;
    static constexpr float GONE_Y = 10.0f; // destroyed once farther than this from the middle
    static constexpr int POSE_FALLING = 1;

    bool IsFalling = false;
    std::shared_ptr<engine::AudioClip> slipoffSE;
    std::vector<std::shared_ptr<engine::AudioClip>> fallvoiceSE;
    std::vector<std::shared_ptr<engine::AudioClip>> slipoffvoiceSE;
    engine::Ref<ActiveObjectSelector> aos;

    void Fall();

protected:
    void Update() override;

private:
    engine::Routine FallRoutine();

    engine::RoutineHandle _fallRoutine;
};
