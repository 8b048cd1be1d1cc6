/*
 * Kicks a physics ball on a tap and plays its bounce sound, both for the kick and for collisions
 * while the elevator stands open.
 */
#include "cards/Elevator/ElevatorSockerBall.h"

#include "cards/Elevator/ElevatorMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(ElevatorSockerBall)

void ElevatorSockerBall::Describe(engine::TypeBuilder<ElevatorSockerBall>& type)
{
    type.Field("bounceClip", &ElevatorSockerBall::bounceClip);
}

void ElevatorSockerBall::PlayBounce()
{
    // The last handle is passed back in and replaced, so kicks and collisions share one handle.
    if (AudioManager* audio = AudioManager::Instance(); audio && bounceClip)
        handle = audio->PlayManageSE(bounceClip, handle);
}

void ElevatorSockerBall::OnTouchBegan(engine::PointerEventData& eventData)
{
    const float degrees = engine::Random::Range(-KICK_MAX_DEGREES, KICK_MAX_DEGREES);
    const float torque = engine::Random::Range(-1.0f, 1.0f) * KICK_TORQUE;
    if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        // Zero degrees is straight up and positive angles lean left: 70 degrees gives about
        // (-2819, 1026). Staying within 70 either way keeps the upward part above zero.
        const float radians = degrees * 3.14159265358979f / 180.0f;
        // (0, force) turned about z.
        body->AddForce(glm::vec2(-std::sin(radians), std::cos(radians)) * KICK_FORCE);
        body->AddTorque(torque);
    }
    PlayBounce();
    VyxBehaviour::OnTouchBegan(eventData);
}

void ElevatorSockerBall::OnCollisionEnter2D(const engine::Collision2D&)
{
    // Searched for on the first collision and kept, which spares a scene search on later ones.
    if (!_main)
        _main = engine::FindObjectOfType<ElevatorMain>();
    if (_main && _main->MoveState() == ElevatorState::ELEVATOR_OPENED)
        PlayBounce();
}
