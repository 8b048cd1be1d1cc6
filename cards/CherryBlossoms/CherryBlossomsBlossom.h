#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <glm/vec3.hpp>

namespace engine
{
class ParticleSystem;
}
class EaserMove;

// One blossom of the tree: a tap bursts it into petals; the mass fall drops its flower to the ground.
class CherryBlossomsBlossom : public engine::Behaviour
{
    ENGINE_TYPE(CherryBlossomsBlossom, engine::Behaviour)
public:
    engine::Ref<EaserMove> easerMove; // on the flower, the first among the children
    float fallPosY = -2.0f;           // world y where the flower lands
    glm::vec3 fallPos{0.0f};
    float fallSpeed = 5.0f; // units a second
    glm::vec3 defPos{0.0f}; // the flower's world position at creation

    engine::ParticleSystem* particle() const;

    void Play(); // a tap on the blossom
    void Fall();
    void Reset();

protected:
    void Awake() override;

private:
    engine::Routine FallRoutine();

    engine::RoutineHandle _fallRoutine;
};
