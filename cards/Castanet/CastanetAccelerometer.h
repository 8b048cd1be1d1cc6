#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

// Watches the device's acceleration: when it turns by more than a right angle from one frame to the next, every
// castanet claps and jitters by itself for a while.
class CastanetAccelerometer : public engine::Behaviour
{
    ENGINE_TYPE(CastanetAccelerometer, engine::Behaviour)
public:
    static constexpr float SHAKE_SECONDS = 3.8f;
    static constexpr float SHAKE_MAGNITUDE = 0.1f;

    glm::vec3 Acceleration{0.0f};
    glm::vec3 preAcceleration{0.0f};
    float DotProduct = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Castanets;

protected:
    void Update() override;
};
