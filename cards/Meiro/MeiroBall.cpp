/*
 * Drives the ball by gravity and by routines that take over its position and scale. Update turns
 * the world's gravity with the tilt. A trigger on a hole or the goal sets _swallowing and starts a
 * routine that shrinks the ball into it; a hole then leads to BackToStartPos, the goal to the
 * board's Clear, whose next board starts BackToStartPos again. That routine clears _swallowing at
 * its end.
 */
#include "cards/Meiro/MeiroBall.h"

#include "cards/Meiro/MeiroBase.h"
#include "cards/Meiro/MeiroMain.h"
#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

ENGINE_DEFINE_TYPE(MeiroBall)

void MeiroBall::Describe(engine::TypeBuilder<MeiroBall>& type)
{
    type.Field("CollideSE", &MeiroBall::CollideSE)
        .Field("MissSE", &MeiroBall::MissSE)
        .Field("StartSE", &MeiroBall::StartSE)
        .Field("accdir", &MeiroBall::accdir)
        .Field("rigid", &MeiroBall::rigid)
        .Field("defScale", &MeiroBall::defScale)
        .Operation("BackToStartPos", &MeiroBall::BackToStartPos);
}

MeiroMain* MeiroBall::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<MeiroMain>());
    return _main.Get();
}

// Scales the tilt's direction to a fixed length: x = 0.3, y = -0.4 has length 0.5 and gives (3.9,
// -5.2), which is 6.5 long. The threshold also keeps a zero length out of the division.
glm::vec2 MeiroBall::GravityFor(glm::vec3 acceleration)
{
    const glm::vec2 dir{acceleration.x, acceleration.y};
    const float length = glm::length(dir);
    return length > FLAT_THRESHOLD ? dir / length * GRAVITY_STRENGTH : glm::vec2(0.0f);
}

void MeiroBall::Start()
{
    rigid.Reset(GetComponent<engine::Rigidbody2D>());
    if (engine::Rigidbody2D* body = rigid.Get())
    {
        body->SetFreezeRotation(true);
        // The ball hangs still until BackToStartPos gives it its weight.
        body->SetGravityScale(0.0f);
    }
    defScale = glm::vec3(1.0f);
    StartRoutine("BackToStartPos", BackToStartPos());
}

void MeiroBall::Update()
{
    const glm::vec3 acceleration = engine::Input::Acceleration();
    accdir = {acceleration.x, acceleration.y};
    engine::Physics2D::SetGravity(GravityFor(acceleration));
}

void MeiroBall::OnDestroy()
{
    // Gravity belongs to the whole physics world, so the last tilt would outlast the ball.
    engine::Physics2D::SetGravity(RESTING_GRAVITY);
}

void MeiroBall::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

// The routines may run on a board's component, which can outlive the ball: each step checks it is still there.
engine::Routine MeiroBall::BackToStartPos()
{
    const engine::Ref<MeiroBall> self(this);
    // Set here as well because Start and a board's Initialize run this routine without a swallow
    // before it.
    _swallowing = true;
    engine::Transform& transform = GetTransform();
    if (engine::Rigidbody2D* body = rigid.Get())
        body->SetVelocity(glm::vec2(0.0f));
    transform.SetLocalScale(glm::vec3(0.0f));
    MeiroMain* card = main();
    // Without a current board the ball grows again where it is.
    const MeiroBase* board = card ? card->curBase.Get() : nullptr;
    if (board)
        transform.SetPosition(glm::vec3(board->StartBallPos, 0.0f));
    co_await engine::WaitSeconds(APPEAR_WAIT);
    while (self && transform.LocalScale().x != defScale.x)
    {
        // At 60 frames a second the factor is about 0.17. The clamp makes a frame longer than 0.1
        // s land on full size instead of overshooting.
        const float factor = std::clamp(engine::Time::deltaTime() * GROW_RATE, 0.0f, 1.0f);
        glm::vec3 scale = transform.LocalScale();
        scale += (defScale - scale) * factor;
        // Closing a fraction of the gap would take very long to hit defScale exactly, which the
        // loop waits for. At 60 frames a second the ninth step reaches about 0.81 and snaps.
        if (scale.x > GROW_SNAP)
            scale = defScale;
        transform.SetLocalScale(scale);
        co_await engine::NextFrame{};
    }
    if (!self)
        co_return;
    PlaySE(StartSE);
    co_await engine::WaitSeconds(APPEAR_WAIT);
    if (!self)
        co_return;
    // Weight returns after the second wait, so the ball rests at full size for a moment before it
    // can roll.
    if (engine::Rigidbody2D* body = rigid.Get())
        body->SetGravityScale(1.0f);
    _swallowing = false;
}

engine::Routine MeiroBall::IntoTheHole(engine::Ref<engine::Transform> hole)
{
    const engine::Ref<MeiroBall> self(this);
    engine::Transform& transform = GetTransform();
    if (engine::Rigidbody2D* body = rigid.Get())
    {
        // From here the routine alone moves the ball, so neither weight nor leftover speed may
        // pull against it.
        body->SetGravityScale(0.0f);
        body->SetVelocity(glm::vec2(0.0f));
    }
    transform.SetLocalScale(defScale);
    glm::vec3 target = hole ? hole->Position() : transform.Position();
    while (self && transform.LocalScale().x != 0.0f)
    {
        // The hole is read again each frame, so a moving one is followed; if it goes away, its
        // last position stays the target.
        if (const engine::Transform* spot = hole.Get())
            target = spot->Position();
        const float factor = std::clamp(engine::Time::deltaTime() * SHRINK_RATE, 0.0f, 1.0f);
        const glm::vec3 position = transform.Position();
        transform.SetPosition(
            {position.x + (target.x - position.x) * factor, position.y + (target.y - position.y) * factor, 0.0f});
        glm::vec3 scale = transform.LocalScale();
        scale -= scale * factor;
        // At 60 frames a second each step keeps 95 % of the scale, which falls below 0.1 after 45
        // frames, about 0.75 s. The snap to exactly zero is what ends the loop.
        if (scale.x < SHRINK_SNAP)
        {
            scale = glm::vec3(0.0f);
            transform.SetPosition(target);
        }
        transform.SetLocalScale(scale);
        co_await engine::NextFrame{};
    }
}

engine::Routine MeiroBall::IntoTheMissHole(engine::Ref<engine::Transform> hole)
{
    const engine::Ref<MeiroBall> self(this);
    co_await IntoTheHole(hole);
    // The ball may have been destroyed during the wait, and the lines below use its members.
    if (!self)
        co_return;
    PlaySE(MissSE);
    co_await BackToStartPos();
}

// Leaves _swallowing set, so the ball stays out of play during the clear picture until the next
// board puts it at its start.
engine::Routine MeiroBall::IntoTheClearHole(engine::Ref<engine::Transform> hole)
{
    const engine::Ref<MeiroBall> self(this);
    co_await IntoTheHole(hole);
    if (!self)
        co_return;
    if (MeiroMain* card = main())
        if (MeiroBase* board = card->curBase.Get())
            board->Clear();
}

void MeiroBall::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject && collision.gameObject->CompareTag(WALL_TAG) &&
        glm::length(collision.relativeVelocity) > COLLIDE_SPEED)
        PlaySE(CollideSE);
}

// A swallowed ball ignores holes and the goal until it is back at the start: a second hole would put it back
// twice, and a second goal would skip a board.
void MeiroBall::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject& object = other.GetGameObject();
    if (!_swallowing && object.CompareTag(HOLE_TAG))
    {
        // Set before the routine starts, so another trigger arriving meanwhile is ignored; it also
        // makes the goal test below fail for this same contact.
        _swallowing = true;
        StartRoutine("IntoTheMissHole", IntoTheMissHole(engine::Ref<engine::Transform>(&object.GetTransform())));
    }
    if (!_swallowing && object.CompareTag(GOAL_TAG))
    {
        _swallowing = true;
        StartRoutine("IntoTheClearHole", IntoTheClearHole(engine::Ref<engine::Transform>(&object.GetTransform())));
    }
}
