#pragma once

#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

// One fluttering piece: swings between two points and wobbles sideways along the way, in the physics step.
class TurbulenceMove : public engine::Behaviour
{
    ENGINE_TYPE(TurbulenceMove, engine::Behaviour)
public:
    glm::vec2 startPosition{0.0f};
    glm::vec2 endPosition{0.0f};
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float speed = 0.0f;
    glm::vec2 localUpDirection{0.0f}; // the sweep turned a quarter turn, as long as the sweep
    bool isPlaying = false;
    float elapsedTime = 0.0f;

    void Setup(glm::vec2 startPos, glm::vec2 endPos, float amp, float freq, float sp);
    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    // Where the piece is `elapsed` seconds into its flutter.
    glm::vec2 PositionAt(float elapsed) const;

protected:
    void FixedUpdate() override;
};
