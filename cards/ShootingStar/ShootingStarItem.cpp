/*
 * Sends one picture on a single straight flight and cleans it up afterwards. Play drives it all:
 * it places the object, hands the movement to the easer, turns the picture if asked, starts the
 * delayed sound and books the object's destruction, so an instance serves for one flight.
 */
#include "cards/ShootingStar/ShootingStarItem.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/EaserMove.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

ENGINE_DEFINE_TYPE(ShootingStarItem)

void ShootingStarItem::Describe(engine::TypeBuilder<ShootingStarItem>& type)
{
    type.Field("easerMove", &ShootingStarItem::easerMove)
        .Field("speed", &ShootingStarItem::speed)
        .Field("needRotate", &ShootingStarItem::needRotate)
        .Field("forward", &ShootingStarItem::forward)
        .Field("startSE", &ShootingStarItem::startSE)
        .Field("startSEDelay", &ShootingStarItem::startSEDelay);
}

void ShootingStarItem::Awake()
{
    if (!easerMove)
        easerMove.Reset(GetComponent<EaserMove>());
}

glm::vec3 ShootingStarItem::Direction(glm::vec3 from, glm::vec3 to)
{
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // A near-zero length gives the exact zero vector that TurnAlong tests for, instead of a
    // division by almost nothing.
    return length <= EPSILON ? glm::vec3(0.0f) : d / length;
}

void ShootingStarItem::Play(glm::vec3 start, glm::vec3 goal)
{
    GetTransform().SetPosition(start);
    // A speed of zero or less gives a duration of 0 and avoids the division. Ten units at speed 4
    // take 2.5 seconds, and the object is destroyed after 3.5.
    const float duration = speed > 0.0f ? glm::distance(start, goal) / speed : 0.0f;
    if (EaserMove* move = easerMove.Get())
        move->EaseMove(goal, duration);
    if (needRotate)
        TurnAlong(Direction(start, goal));
    StartRoutine(SoundRoutine());
    engine::Destroy(GetGameObject(), duration + LINGER_SECONDS);
}

void ShootingStarItem::TurnAlong(glm::vec3 direction)
{
    const float length = glm::length(forward);
    // No turn for a star that goes nowhere or a picture that points nowhere.
    if (direction == glm::vec3(0.0f) || length <= EPSILON)
        return;
    const glm::vec3 from(forward / length, 0.0f);
    glm::quat rotation = glm::rotation(from, direction) * GetTransform().Rotation();
    // Flying left can leave the picture upside down: with forward (1, 0) and no rotation before,
    // direction (-0.6, 0.8) sends up to (-0.8, -0.6). The half turn is multiplied on the right, so
    // it acts about the object's own x axis and rights the picture without moving the nose.
    if (glm::dot(rotation * glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)) < 0.0f)
        rotation = rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    GetTransform().SetRotation(rotation);
}

engine::Routine ShootingStarItem::SoundRoutine()
{
    const std::shared_ptr<engine::AudioClip> clip = startSE.GetClipRandom();
    if (!clip || !AudioManager::Instance())
        co_return;
    co_await engine::WaitSeconds{startSEDelay};
    // The manager is fetched again because it may have gone during the wait.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}
