#pragma once

#include <glm/vec2.hpp>

#include <memory>

namespace engine
{
class Component;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine

class VyxPositionSnap;
class VyxScaleSnap;

// The motions both editions of the toilet give a dropping: the shot out of the mascot, the spiralling pull into
// the drain and the shrinking on the way there. Each edition keeps its own tuning and state.
class ToiletUnkoMotion
{
public:
    static constexpr float SEAT_DISTANCE = 0.5f; // nearer than this to its snap target the mascot sits
    static constexpr float GOAL_DISTANCE = 0.1f;
    static constexpr float STRENGTH_STEP = 1.0f; // per physics step
    static constexpr float SHRINK_STEP = 0.005f; // per rendered frame
    static constexpr float SHRINK_FLOOR = 0.1f;
    static constexpr float GONE_SCALE = 0.001f;

    // The tuning of one edition's pull.
    struct Pull
    {
        float forceScale = 1.0f;
        float torqueRange = 3.0f; // the torque is drawn from [-range, range]
        float angleStep = 0.2f;   // degrees taken off the turn of the pull each step
    };

    ToiletUnkoMotion() = delete;

    // Where the drain is now; the card's own place, with one logged error, when the scene gives none.
    static glm::vec2 DrainPosition(const engine::Transform* drain, const engine::Component& card, bool& logged);

    // A seated mascot only lets a dropping fall; one without a seat always shoots.
    static bool IsSeated(const VyxPositionSnap* snap, glm::vec2 mascot);

    // A copy of the template at the point, pushed once along `degrees` with `power` (none when it is 0).
    static engine::GameObject& Emit(const engine::GameObject& original, glm::vec2 point, float degrees, float power);

    // One physics step of a flushing dropping toward the drain; true when it has arrived.
    static bool PullStep(engine::Rigidbody2D& body, glm::vec2 drain, float& vacuumAngle, float vacuumStrength,
                         float& curStrength, const Pull& tuning);

    // Holds an arrived dropping still on the drain.
    static void Pin(engine::Rigidbody2D& body, glm::vec2 drain);

    // One frame of a flushing dropping: a little smaller, never below the floor.
    static void Shrink(engine::Transform& transform);

    // On the drain: the scale snap takes the dropping down to nothing.
    static void Vanish(VyxScaleSnap* snap);

    // One frame of a dropping: gone once it has shrunk to nothing on the drain, shrinking while it is flushed.
    // `destroying` keeps it from being destroyed twice.
    static void Settle(engine::Component& unko, bool isGoal, bool isFlushing, bool& destroying);
};
