#pragma once

#include <cstdint>

namespace engine
{

// Frame time as the running application sets it. Read anywhere; written only by Application, or by a test that
// steps time itself.
class Time
{
public:
    static constexpr float DEFAULT_PHYSICS_STEP = 0.02f;
    static constexpr float MAXIMUM_DELTA = 1.0f / 3.0f; // a stalled frame runs at most this much physics

    static float deltaTime() { return _delta; }                 // scaled seconds of this frame
    static float unscaledDeltaTime() { return _unscaledDelta; } // seconds of this frame, whatever the scale
    static float timeScale() { return _scale; }
    static void SetTimeScale(float scale) { _scale = scale < 0.0f ? 0.0f : scale; }
    static double time() { return _time; }                 // scaled seconds since start
    static double unscaledTime() { return _unscaledTime; } // seconds since start
    static std::int64_t frameCount() { return _frames; }
    static float physicsStep() { return _physicsStep; } // fixed length of one physics step, seconds
    static void SetPhysicsStep(float seconds) { _physicsStep = seconds > 0.0f ? seconds : DEFAULT_PHYSICS_STEP; }
    static double physicsTime() { return _physicsTime; } // scaled time at the current physics step
    static bool inPhysicsStep() { return _inPhysicsStep; }

    // Application's side.
    static void Reset();
    static void BeginFrame(float unscaledSeconds);
    static void BeginPhysicsStep();
    static void EndPhysicsStep() { _inPhysicsStep = false; }

private:
    static inline float _delta = 0.0f;
    static inline float _unscaledDelta = 0.0f;
    static inline float _scale = 1.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline std::int64_t _frames = 0;
    static inline float _physicsStep = DEFAULT_PHYSICS_STEP;
    static inline double _physicsTime = 0.0;
    static inline bool _inPhysicsStep = false;
};

} // namespace engine
