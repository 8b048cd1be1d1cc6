/*
 * Moves a piece along a closed formula of elapsed time, without accumulating position from step to
 * step. Setup() fixes the sweep and rewinds the clock, Play() lets FixedUpdate() advance it, and
 * Stop() holds it, so a later Play() without Setup() carries on from the same point.
 */
#include "cards/Sheep/TurbulenceMove.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <numbers>

ENGINE_DEFINE_TYPE(TurbulenceMove)

void TurbulenceMove::Describe(engine::TypeBuilder<TurbulenceMove>& type)
{
    type.Field("startPosition", &TurbulenceMove::startPosition)
        .Field("endPosition", &TurbulenceMove::endPosition)
        .Field("amplitude", &TurbulenceMove::amplitude)
        .Field("frequency", &TurbulenceMove::frequency)
        .Field("speed", &TurbulenceMove::speed)
        .Field("isPlaying", &TurbulenceMove::isPlaying)
        .Operation("Play", &TurbulenceMove::Play)
        .Operation("Stop", &TurbulenceMove::Stop);
}

void TurbulenceMove::Setup(glm::vec2 startPos, glm::vec2 endPos, float amp, float freq, float sp)
{
    startPosition = startPos;
    endPosition = endPos;
    amplitude = amp;
    frequency = freq;
    speed = sp;
    elapsedTime = 0.0f;
    // Not normalized, so amplitude is a fraction of the sweep's length: from (0,0) to (3,0) this
    // is (0,3), and an amplitude of 0.5 swings up to 1.5 units sideways.
    localUpDirection = glm::vec2(-(endPos.y - startPos.y), endPos.x - startPos.x);
}

glm::vec2 TurbulenceMove::PositionAt(float elapsed) const
{
    // Maps the sine from -1..1 to 0..1. At elapsed 0 this gives 0.5, so a piece begins at the
    // middle of its sweep, not at startPosition.
    const float t = (std::sin(elapsed * speed) + 1.0f) / 2.0f;
    // Depends on t and not on time, so the piece follows the same curve out and back; frequency
    // counts the waves along one sweep.
    const float wobble = std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
    return startPosition + (endPosition - startPosition) * t + localUpDirection * amplitude * wobble;
}

void TurbulenceMove::FixedUpdate()
{
    if (!isPlaying)
        return;
    elapsedTime += engine::Time::physicsStep();
    engine::Transform& transform = GetTransform();
    const glm::vec2 position = PositionAt(elapsedTime);
    // The flutter is flat: z is carried over, which keeps the piece's depth.
    transform.SetPosition(glm::vec3(position, transform.Position().z));
}
