/*
 * Flies one plane to the world's centre, keeps it bobbing there and sends it off after a touch, a
 * step each frame from Update. The stage of the flight is kept in AirplaneMain's state, not here:
 * arriving turns ENTER into STAY, the end of a touch sets EXIT, and reaching the exit point asks
 * for the next plane. Falling replaces that flight, and a grabbed plane does neither. The engine
 * and rocket loops share one sound handle. On a paper plane, taps charge a counter that drains
 * every frame, and enough quick taps make it a rocket.
 */
#include "cards/Airplane/AirplaneBody.h"

#include "cards/Airplane/AirplaneMain.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioPlayOption.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

ENGINE_DEFINE_TYPE(AirplaneBody)

namespace
{
// Below this distance the direction counts as zero, which avoids dividing by a length of zero.
constexpr float MIN_OFFSET = 0.00001f;
const std::string GURAGURA = "guragura";
const std::string NORMAL = "normal";
const std::string ROCKET = "rocket";

// A fast circling offset of `amp` whose radius beats at `beat` and turns at `spin` radians a second.
glm::vec3 Shiver(float amp, float beat, float spin, float t)
{
    return amp * std::sin(beat * t) * glm::vec3(std::sin(spin * t), std::cos(spin * t), 0.0f);
}
} // namespace

void AirplaneBody::Describe(engine::TypeBuilder<AirplaneBody>& type)
{
    type.Field("yFreq", &AirplaneBody::yFreq)
        .Field("amp", &AirplaneBody::amp)
        .Field("isFalling", &AirplaneBody::isFalling)
        .Field("mofliAOS", &AirplaneBody::mofliAOS)
        .Field("loopSE", &AirplaneBody::loopSE)
        .Field("fallVoice", &AirplaneBody::fallVoice)
        .Field("isPaperPlane", &AirplaneBody::isPaperPlane)
        .Field("paperSOC", &AirplaneBody::paperSOC)
        .Field("rocketSE", &AirplaneBody::rocketSE)
        .Operation("SetFallDown", &AirplaneBody::SetFallDown)
        .Operation("TouchMofli", &AirplaneBody::TouchMofli)
        .Operation("TouchMofliPaperPlane", &AirplaneBody::TouchMofliPaperPlane);
}

void AirplaneBody::Awake()
{
    // Looked up once; each later use checks the reference again and goes without the controller if
    // it is gone.
    main = engine::FindObjectOfType<AirplaneMain>();
    body = GetComponent<engine::Rigidbody2D>();
    if (isPaperPlane && (!mofliAOS || !fallVoice))
        engine::Log::Warning(
            GetGameObject().Path() +
            ": a paper plane without its Mofli's looks or voice: taps change no look and play no voice");
}

void AirplaneBody::Update()
{
    KeepEngineSound();
    if (!IsGrabbed())
    {
        if (isFalling)
            Fall();
        else
            StepByState();
    }
    StepPaperPlane();
    // Advanced after the movement, so all waves within one frame use the same time.
    elapsedTime += engine::Time::deltaTime();
    // Drains by one a frame, so only taps in quick succession add up.
    if (rocketVoltage > 0)
        --rocketVoltage;
}

// Whatever else played on the plane's channel, the engine comes back once it has ended.
void AirplaneBody::KeepEngineSound()
{
    if (!loopSE)
        return;
    AudioManager* audio = AudioManager::Instance();
    // The rocket's loop uses the same handle, so while it plays the engine stays off.
    if (audio && !audio->IsPlayingSE(handle))
        handle = audio->PlayManageSE(loopSE, handle, AudioPlayOption::Loop());
}

void AirplaneBody::StepByState()
{
    AirplaneMain* controller = main.Get();
    if (!controller)
        return;
    switch (controller->state)
    {
    case AirplaneMain::AirplaneState::ENTER:
        MoveToward(glm::vec3(0.0f), APPROACH_SPEED, true);
        // The approach slows down near the target and never quite reaches it, so arrival is judged
        // by the length of this frame's step.
        if (centerVelScaler < ARRIVAL_STEP)
            controller->state = AirplaneMain::AirplaneState::STAY;
        break;
    case AirplaneMain::AirplaneState::STAY:
        MoveToward(glm::vec3(0.0f), APPROACH_SPEED, true);
        break;
    case AirplaneMain::AirplaneState::EXIT:
        MoveToward(exitTgtPos, EXIT_SPEED, false);
        if (centerVelScaler < ARRIVAL_STEP)
        {
            // Stopped before the next plane is called, so this one's loop doesn't play on.
            if (AudioManager* audio = AudioManager::Instance())
                audio->StopManageSE(handle);
            controller->NextPlane();
        }
        break;
    }
}

void AirplaneBody::StepPaperPlane()
{
    SequencialObjectController* paper = paperSOC.Get();
    // Only a finished wobble goes back to normal; other sequences, such as the rocket's, are left
    // alone.
    if (!isPaperPlane || !paper || paper->seqObjName != GURAGURA || paper->isPlaying)
        return;
    paper->PlaySequence(NORMAL);
    SelectLook(LOOK_NORMAL);
}

void AirplaneBody::MoveToward(glm::vec3 target, float speed, bool bob)
{
    const float dt = engine::Time::deltaTime();
    // A speed times dt, not an offset: summed over the frames it swings by about 1 / yFreq, so a
    // higher yFreq bobs faster but less far.
    if (bob)
        yVel = dt * std::cos(elapsedTime * yFreq);
    engine::Transform& transform = GetTransform();
    const glm::vec3 offset = target - transform.Position();
    const float distance = glm::length(offset);
    // This frame's step, equal to dt * min(distance, speed). With a speed of 2 and dt = 0.02, it
    // is 0.04 at distance 5 and 0.02 at distance 1: constant far away, easing in close by.
    // StepByState reads it to detect arrival.
    centerVelScaler = std::min(distance / speed, 1.0f) * dt * speed;
    centerVel = distance > MIN_OFFSET ? offset / distance : glm::vec3(0.0f);
    glm::vec3 position = transform.Position() + glm::vec3(0.0f, yVel, 0.0f) + centerVel * centerVelScaler;
    // Goes into the real position, so the next frame's pull to the target starts from the shaken
    // place.
    if (isRocket)
        position += Shiver(0.1f, 300.0f, 2100.0f, elapsedTime);
    transform.SetPosition(position);
}

// Sinks at a steady speed while shaking, with no lower limit here; it ends when isFalling is
// cleared.
void AirplaneBody::Fall()
{
    engine::Transform& transform = GetTransform();
    const glm::vec3 shiver = Shiver(0.1f, 50.0f, 500.0f, elapsedTime);
    transform.SetPosition(transform.Position() + shiver +
                          glm::vec3(0.0f, -FALL_SPEED * engine::Time::deltaTime(), 0.0f));
}

void AirplaneBody::SelectLook(int look)
{
    if (ActiveObjectSelector* looks = mofliAOS.Get())
        looks->SelectObjectByIndex(look);
}

void AirplaneBody::OnTouchEnd(engine::PointerEventData&)
{
    engine::Rigidbody2D* rigidbody = body.Get();
    if (!rigidbody)
        return;
    const glm::vec2 velocity = rigidbody->Velocity();
    engine::Log::Info("VEL:" + std::to_string(velocity.x));
    // The plane stays only if speed and position are both at or above their limits; either one
    // below sends it off.
    if (velocity.x >= EXIT_VELOCITY && rigidbody->Position().x >= EXIT_X)
        return;
    SetIsEnabled(false);
    engine::Log::Info("EXIT!!!");
    if (AirplaneMain* controller = main.Get())
        controller->state = AirplaneMain::AirplaneState::EXIT;
    // Keeps the height at which it was let go, so the target lies level with the plane.
    exitTgtPos = {EXIT_TARGET.x, GetTransform().Position().y, EXIT_TARGET.z};
}

void AirplaneBody::SetFallDown(bool b)
{
    // Set before the checks, so a plane without looks or voice still falls.
    isFalling = b;
    if (!mofliAOS)
        return;
    SelectLook(b ? LOOK_FALLING : LOOK_NORMAL);
    AudioClipPlayerLang* voice = fallVoice.Get();
    if (!voice)
        return;
    if (b)
    {
        // Lets the voice take over the plane's sound handle; without one yet, it plays with what
        // it has.
        if (handle)
            voice->SetAudioHandle(*handle);
        voice->PlayClip(true);
        return;
    }
    // Brings the engine back at once when the fall ends, rather than when the voice has finished.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(loopSE, handle, AudioPlayOption::Loop());
}

void AirplaneBody::TouchMofli(bool active)
{
    // The falling look takes precedence over the touched one.
    if (isFalling || !mofliAOS)
        return;
    SelectLook(active ? LOOK_TOUCHED : LOOK_NORMAL);
}

void AirplaneBody::TouchMofliPaperPlane()
{
    if (isRocket)
        return;
    SequencialObjectController* paper = paperSOC.Get();
    if (paper)
        paper->PlaySequence(GURAGURA);
    // If a tap were worth 30 and the limit were 100, taps ten frames apart would give 30, 50, 70,
    // 90 and 110, so the fifth would start the rocket. Reaching the limit exactly is not enough.
    rocketVoltage += VOLTAGE_PER_TAP;
    SelectLook(LOOK_TOUCHED);
    if (rocketVoltage <= ROCKET_VOLTAGE)
        return;
    // Makes later taps return at the top, so the change below happens once.
    isRocket = true;
    if (paper)
        paper->PlaySequence(ROCKET);
    yFreq = ROCKET_FREQ;
    if (AirplaneMain* controller = main.Get())
    {
        controller->SetVelocity(ROCKET_CLOUD_FACTOR);
        controller->ChangeTitle(true);
    }
    SelectLook(LOOK_FALLING);
    // Takes over the engine's handle; being a loop, it also keeps KeepEngineSound from restarting
    // the engine.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(rocketSE, handle, AudioPlayOption::Loop());
    if (AudioClipPlayerLang* voice = fallVoice.Get())
        voice->PlayClip(false);
}
