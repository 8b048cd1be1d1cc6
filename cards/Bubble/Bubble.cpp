/*
 * Runs one bubble's state, motion and pop. ChangeState moves it from Normal to a crash state, on a
 * touch here or when called from outside, and it never switches the collider back on. ApplyForce
 * builds on the body's current velocity and takes no frame time, so each call is one full step of
 * the wind.
 */
#include "cards/Bubble/Bubble.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(Bubble)

void Bubble::Describe(engine::TypeBuilder<Bubble>& type)
{
    type.Field("CurrentState", &Bubble::CurrentState)
        .Field("activeObjectSelector", &Bubble::activeObjectSelector)
        .Field("rigidbody", &Bubble::rigidbody)
        .Field("collider2D", &Bubble::collider2D)
        .Field("ElapsedTime", &Bubble::ElapsedTime)
        .Field("Index", &Bubble::Index)
        .Field("crashClip", &Bubble::crashClip)
        .Field("crashBigClip", &Bubble::crashBigClip)
        .Operation("ChangeState", &Bubble::ChangeState)
        .Operation("SetVelocity", &Bubble::SetVelocity);
}

void Bubble::Start()
{
    TakeParts();
    ChangeState(State::Normal);
}

void Bubble::TakeParts()
{
    activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
    rigidbody.Reset(GetComponent<engine::Rigidbody2D>());
    collider2D.Reset(GetComponent<engine::CircleCollider2D>());
}

void Bubble::ChangeState(State state)
{
    // The blown bubble may burst before its first frame has taken its parts.
    if (!activeObjectSelector)
        TakeParts();
    AudioManager* audio = AudioManager::Instance();
    if (state == State::CrashBig && audio)
        audio->PlayManageSE(crashBigClip);
    else if (state == State::CrashSmall && audio)
        audio->PlayManageSE(crashClip);
    if (state != State::Normal)
        if (engine::CircleCollider2D* collider = collider2D.Get())
            collider->SetEnabled(false);
    CurrentState = state;
    if (ActiveObjectSelector* looks = activeObjectSelector.Get())
        looks->SelectObjectByIndex(static_cast<int>(state));
}

void Bubble::SetVelocity(glm::vec2 vel)
{
    if (engine::Rigidbody2D* body = rigidbody.Get())
        body->SetVelocity(vel);
}

float Bubble::GetRandomFactor()
{
    // A draw of 0 gives -1, and the largest draw, 32766, gives about 0.99994. The cast comes
    // before the division, which would otherwise drop the fraction.
    return static_cast<float>(engine::Random::Range(0, RANDOM_RANGE)) / RANDOM_RANGE * 2.0f - 1.0f;
}

void Bubble::ApplyForce(float genPhase, float blowX, float blowY, float volumeRate)
{
    engine::Rigidbody2D* body = rigidbody.Get();
    if (!body)
        return;
    const float rx = GetRandomFactor();
    const float ry = GetRandomFactor();
    glm::vec2 v = body->Velocity();
    // The first term acts only while v.x is above -0.3 and closes 95 percent of the gap. From
    // rest, with no breath and with rx and genPhase at 0, the result is -0.285 - 0.02 = -0.305.
    v.x += std::min(-0.3f - v.x, 0.0f) * 0.95f + (blowX * 50.0f * volumeRate + rx * 0.6f - 0.5f - genPhase) * 0.04f;
    // The same pull upwards, acting only below 0.8: from rest, without breath and with ry at 0, it
    // gives 0.76 + 0.021 = 0.781.
    v.y += std::max(0.8f - v.y, 0.0f) * 0.95f + (blowY * 50.0f * volumeRate + ry * 0.6f + 0.35f) * 0.06f;
    body->SetVelocity(v);
}

void Bubble::OnTouchBegan(engine::PointerEventData& eventData)
{
    // A bubble that has already burst keeps its state, so a second touch does not play the pop
    // again.
    if (CurrentState == State::Normal)
        ChangeState(State::CrashSmall);
    VyxBehaviour::OnTouchBegan(eventData);
}
