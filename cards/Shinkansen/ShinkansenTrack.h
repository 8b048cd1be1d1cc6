#pragma once

#include "cards/Shinkansen/ShinkansenMoveDirectionState.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
class Component;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine

// The rules every train of the card follows, whichever edition it runs in; each edition passes its own bounds.
// A run is +1 to the right, -1 to the left, 0 while the train is left to the finger and the physics.
class ShinkansenTrack
{
public:
    static constexpr float APPROACH_FRAMES = 100.0f; // a running train closes this share of the gap each frame
    static constexpr float RUNNING_INTERVAL = 0.4f;  // seconds that must pass between two clatters of a run

    enum class Zone
    {
        Appear = 0,
        Normal = 1,
        Disappear = 2,
    };

    // One rendered frame's step towards the top speed in the run's direction; a stopped train keeps its speed.
    static float ApproachVelocity(float velocity, int run, float topSpeed);
    // All bounds strict: a train exactly on a bound is in none of the inner zones.
    static Zone ZoneAt(int run, float x, float appearancePosition, float normalPosition);
    // Moves x to the other side once a running train is beyond the loop bound; true when it did.
    static bool Wrap(int run, float& x, float loopPosition);
    static bool IsFlick(float horizontalVelocity, float threshold);
    // Passengers are drawn looking left: a run to the right mirrors them; a stop keeps their last look.
    static void FaceTheRun(engine::Transform& passenger, int run);

    // The train's body, looked up until found; a train without one is told once and cannot run.
    static engine::Rigidbody2D* TrainBody(const engine::Component& train, engine::Ref<engine::Rigidbody2D>& body,
                                          bool& warned);
    // 0 without a body.
    static float HorizontalVelocity(const engine::Rigidbody2D* body);
    static ShinkansenMoveDirectionState DirectionOf(float horizontalVelocity);
    // Seats passenger i at the i-th of the windows in a fresh random order: each window draws a key in [0, 1]
    // and the lowest keys win. Returns how many were seated (fewer only when windows run short).
    static int Reseat(const std::vector<engine::Transform*>& windows,
                      const std::vector<engine::GameObject*>& passengers);
    // True when a clatter is due (more than RUNNING_INTERVAL seconds gathered while running in sight), and then
    // starts the count again.
    static bool TakeClatter(float& elapsedSeconds, bool runningInSight);

    // The first of a list of sound sets that belongs to the zone; none when the data has none.
    template <typename Set, typename State>
    static Set* FirstSet(std::vector<Set>& sets, State state)
    {
        for (Set& set : sets)
            if (set.appearanceState == state)
                return &set;
        return nullptr;
    }
};
