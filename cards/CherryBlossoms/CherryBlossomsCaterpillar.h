#pragma once

#include "cards/CherryBlossoms/CherryBlossomsIFallObj.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine
{
class AudioClip;
class LineRenderer;
} // namespace engine
class EaserMove;
class SequencialObjectController;

// A caterpillar that lets itself down on a thread in front of the mascot, wriggles and climbs back.
class CherryBlossomsCaterpillar : public engine::Behaviour, public CherryBlossomsIFallObj
{
    ENGINE_TYPE(CherryBlossomsCaterpillar, engine::Behaviour)
public:
    static constexpr float DROP_SECONDS = 0.7f;
    static constexpr float CLIMB_SECONDS = 0.7f;
    static constexpr int SEQUENCE_REST = 0;
    static constexpr int SEQUENCE_DROPPED = 1;

    engine::Ref<engine::GameObject> catepillarObj; // carries the tween and the frame player
    engine::Ref<EaserMove> easerMove;
    glm::vec3 defPos{0.0f}; // the caterpillar's hanging point
    glm::vec3 fallPos{0.0f};
    engine::Ref<SequencialObjectController> sequencialObjectController;
    engine::Ref<engine::GameObject> emitter; // the top of the thread
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::shared_ptr<engine::AudioClip> clip;

    void Play() override;
    void Reset() override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Routine PlayRoutine();

    engine::RoutineHandle _routine;
};
