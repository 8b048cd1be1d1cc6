#pragma once

#include "core/audio/ThreeLanguagesAudioClips.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class EaserMove;

// One shooting star: it flies from its start to its goal at a fixed speed, nose first, sounds after a delay and
// is gone a second after it arrives.
class ShootingStarItem : public engine::Behaviour
{
    ENGINE_TYPE(ShootingStarItem, engine::Behaviour)
public:
    static constexpr float EPSILON = 0.00001f;
    static constexpr float LINGER_SECONDS = 1.0f;

    engine::Ref<EaserMove> easerMove;
    float speed = 1.0f; // world units a second
    bool needRotate = false;
    glm::vec2 forward{1.0f, 0.0f}; // where the picture points
    ThreeLanguagesAudioClips startSE;
    float startSEDelay = 0.0f;

    void Play(glm::vec3 start, glm::vec3 goal);
    // The unit vector from `from` to `to`, zero when they (nearly) meet.
    static glm::vec3 Direction(glm::vec3 from, glm::vec3 to);

protected:
    void Awake() override;

private:
    void TurnAlong(glm::vec3 direction);
    engine::Routine SoundRoutine();
};
