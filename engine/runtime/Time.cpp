/*
 * Advances the static clock: BeginFrame moves frame time, and BeginPhysicsStep moves physics time
 * by one fixed step.
 */
#include "engine/runtime/Time.h"

namespace engine
{

void Time::Reset()
{
    _delta = 0.0f;
    _unscaledDelta = 0.0f;
    _scale = 1.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _frames = 0;
    _physicsStep = DEFAULT_PHYSICS_STEP;
    _physicsTime = 0.0;
    _inPhysicsStep = false;
}

void Time::BeginFrame(float unscaledSeconds)
{
    _unscaledDelta = unscaledSeconds;
    // At scale 0.5 a frame of 0.02 s adds 0.01 to _time.
    _delta = unscaledSeconds * _scale;
    _unscaledTime += unscaledSeconds;
    _time += _delta;
    ++_frames;
}

void Time::BeginPhysicsStep()
{
    _inPhysicsStep = true;
    _physicsTime += _physicsStep;
}

} // namespace engine
