/*
 * Holds the shared arithmetic of the trains as static functions without state of their own:
 * callers pass in position, speed, gathered time or a body reference, and some of these are
 * updated in place. The run's sign steers speed, zone, wrapping and facing, and a run of 0 leaves
 * speed, position and facing as they are. Facing, seating and the body lookup work on scene
 * objects, the rest on plain numbers.
 */
#include "cards/Shinkansen/ShinkansenTrack.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

float ShinkansenTrack::ApproachVelocity(float velocity, int run, float topSpeed)
{
    // With a top speed of 10 a train at 0 goes to 0.1, then to 0.199: the step shrinks with the
    // gap, so the speed nears the top without a jump.
    if (run > 0)
        return velocity + (topSpeed - velocity) / APPROACH_FRAMES;
    if (run < 0)
        return velocity + (-velocity - topSpeed) / APPROACH_FRAMES;
    return velocity;
}

ShinkansenTrack::Zone ShinkansenTrack::ZoneAt(int run, float x, float appearancePosition, float normalPosition)
{
    // Only the side the train enters from counts as Appear. With bounds 12 and 8, a run to the
    // right gives Appear at -10 but Disappear at 10.
    if (run > 0 && x > -appearancePosition && x < -normalPosition)
        return Zone::Appear;
    if (run < 0 && x > normalPosition && x < appearancePosition)
        return Zone::Appear;
    if (x > -normalPosition && x < normalPosition)
        return Zone::Normal;
    return Zone::Disappear;
}

bool ShinkansenTrack::Wrap(int run, float& x, float loopPosition)
{
    // Only the bound ahead is tested, so a train just put on the far side is not sent straight
    // back. The overshoot is dropped: 12.3 with a bound of 12 becomes -12.
    if (run > 0 && x > loopPosition)
    {
        x = -loopPosition;
        return true;
    }
    if (run < 0 && x < -loopPosition)
    {
        x = loopPosition;
        return true;
    }
    return false;
}

bool ShinkansenTrack::IsFlick(float horizontalVelocity, float threshold)
{
    return std::abs(horizontalVelocity) > threshold;
}

void ShinkansenTrack::FaceTheRun(engine::Transform& passenger, int run)
{
    if (run > 0)
        passenger.SetLocalScale({-1.0f, 1.0f, 1.0f});
    else if (run < 0)
        passenger.SetLocalScale({1.0f, 1.0f, 1.0f});
}

int ShinkansenTrack::Reseat(const std::vector<engine::Transform*>& windows,
                            const std::vector<engine::GameObject*>& passengers)
{
    std::vector<std::pair<float, engine::Transform*>> keyed;
    keyed.reserve(windows.size());
    for (engine::Transform* window : windows)
        keyed.emplace_back(engine::Random::Value(), window);
    // Only the keys are compared, so windows with equal keys keep their given order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t seats = std::min(keyed.size(), passengers.size());
    int seated = 0;
    for (std::size_t i = 0; i < seats; ++i)
    {
        engine::GameObject* passenger = passengers[i];
        engine::Transform* window = keyed[i].second;
        // A null passenger or window uses up its pair: nobody moves up to fill it, and the count
        // comes out lower.
        if (!passenger || !window)
            continue;
        passenger->SetActive(true);
        passenger->GetTransform().SetParent(window, true);
        // The local position is measured from the parent, so it is set after the new parent.
        passenger->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        ++seated;
    }
    return seated;
}

bool ShinkansenTrack::TakeClatter(float& elapsedSeconds, bool runningInSight)
{
    if (!runningInSight || elapsedSeconds <= RUNNING_INTERVAL)
        return false;
    // Time beyond the interval is dropped: after 3 s out of sight one clatter follows, not a
    // burst, and the next needs a fresh 0.4 s.
    elapsedSeconds = 0.0f;
    return true;
}

engine::Rigidbody2D* ShinkansenTrack::TrainBody(const engine::Component& train, engine::Ref<engine::Rigidbody2D>& body,
                                                bool& warned)
{
    if (!body)
    {
        body.Reset(train.GetComponent<engine::Rigidbody2D>());
        // The lookup repeats on each call while the body is missing; the caller's flag keeps the
        // warning to one.
        if (!body && !warned)
        {
            warned = true;
            engine::Log::Warning(train.GetGameObject().Path() + ": the train has no Rigidbody2D and cannot run");
        }
    }
    return body.Get();
}

float ShinkansenTrack::HorizontalVelocity(const engine::Rigidbody2D* body)
{
    return body ? body->Velocity().x : 0.0f;
}

ShinkansenMoveDirectionState ShinkansenTrack::DirectionOf(float horizontalVelocity)
{
    // A speed of exactly 0 counts as LEFT.
    return horizontalVelocity > 0.0f ? ShinkansenMoveDirectionState::RIGHT : ShinkansenMoveDirectionState::LEFT;
}
