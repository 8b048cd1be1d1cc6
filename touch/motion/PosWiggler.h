#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Wiggles its object around a rest point along random petals of a rose curve, one petal every 1 / `freq`
// seconds; `ampDecrease` below 1 lets the wiggle die away.
class PosWiggler : public engine::Behaviour
{
    ENGINE_TYPE(PosWiggler, engine::Behaviour)
public:
    // Every wiggle is a routine of this name; several may run side by side.
    static constexpr const char* ROUTINE_NAME = "Wiggle";

    glm::vec3 defPos{0.0f}; // world rest position
    glm::vec2 amp{0.0f};
    float freq = 0.0f; // petals per second
    int graphNumber = 20;
    float ampDecrease = 1.0f; // factor on `amp` every frame; 1: no decay

    void StartWiggle();
    void StopWiggle();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Wiggle();
    float Petals() const; // graphNumber, at least 1
};
