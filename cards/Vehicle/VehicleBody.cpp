/*
 * Simulates a car with a wound spring on top of a 2D body. Update measures the movement since
 * prevPos: while held, movement to the right adds to gearNum; when free, gearNum decides whether
 * curVel grows or falls, and the distance run uses it up. CheckState turns gear, speed and
 * position into a state, and ChangeState starts that state's sound and animation. The fast run and
 * the winding clicks share one sound handle.
 */
#include "cards/Vehicle/VehicleBody.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(VehicleBody)

void VehicleBody::Describe(engine::TypeBuilder<VehicleBody>& type)
{
    type.Field("isF1", &VehicleBody::isF1)
        .Field("tires", &VehicleBody::tires)
        .Field("clipAtFast", &VehicleBody::clipAtFast)
        .Field("clipKachiKachi", &VehicleBody::clipKachiKachi);
}

void VehicleBody::Start()
{
    // Without this the first frame would count the distance from the origin as movement.
    prevPos = GetTransform().Position();
}

bool VehicleBody::IsOut() const
{
    return std::abs(GetTransform().Position().x) > VISIBLE_POS;
}

void VehicleBody::Play(const char* sequence)
{
    if (auto* soc = GetComponent<SequencialObjectController>())
        soc->PlaySequence(sequence);
}

void VehicleBody::OnTouchBegan(engine::PointerEventData& eventData)
{
    // gearNum is kept, so a car caught in mid-run can be wound further.
    ChangeState(VehicleState::STOP);
    VyxBehaviour::OnTouchBegan(eventData);
}

void VehicleBody::OnTouchEnd(engine::PointerEventData&)
{
    CheckState();
}

void VehicleBody::CheckState()
{
    VehicleState next = VehicleState::SLOW_RUN;
    // STOP needs all three: no gear, no speed, and the car in view. One that runs out of gear at x
    // = -12 stays in SLOW_RUN until it is back in view and at rest.
    if (!(std::abs(gearNum) > std::numeric_limits<float>::denorm_min()) && !IsOut() && curVel == 0.0f)
        next = VehicleState::STOP;
    else if (gearNum > FAST_RUN_GEAR)
        next = VehicleState::FAST_RUN;
    if (next != state)
        ChangeState(next);
}

void VehicleBody::ChangeState(VehicleState nextState)
{
    const VehicleState previous = state;
    state = nextState;
    engine::Log::Info(nextState == VehicleState::STOP       ? "STOP"
                      : nextState == VehicleState::SLOW_RUN ? "SLOW_RUN"
                                                            : "FAST_RUN");
    AudioManager* audio = AudioManager::Instance();
    switch (nextState)
    {
    case VehicleState::STOP:
        if (audio)
            audio->StopManageSE(handle);
        Play("slowOrStop");
        break;
    case VehicleState::SLOW_RUN:
        // A fast car whose gear falls to 9 keeps its speed, sound, animation and gearNumAtStart.
        // Wound to 12, it therefore still starts braking at 6, half of 12.
        if (previous == VehicleState::FAST_RUN)
            break;
        curVel = 0.0f;
        gearNumAtStart = gearNum;
        Play("slowOrStop");
        break;
    case VehicleState::FAST_RUN:
        curVel = 0.0f;
        gearNumAtStart = gearNum;
        if (audio && clipAtFast)
            handle = audio->PlayManageSE(clipAtFast, handle, AudioPlayOption::Loop());
        Play("fast");
        break;
    }
}

void VehicleBody::Update()
{
    glm::vec3 position = GetTransform().Position();
    const float delta = position.x - prevPos.x;
    const bool held = IsGrabbed();
    // With both coefficients at 1, each unit dragged adds 1 to the gear, so winding a fresh car by
    // more than 9 units gives a fast run.
    if (delta > 0.0f && held)
        gearNum += GEAR_COEF_MULTI * std::pow(delta, GEAR_COEF_POW);
    prevPos = position;
    if (!held)
    {
        bool wrapped = false;
        // With the gear spent, a car out of view gains 0.1 a frame (0.3 if isF1) until it is past
        // 5, which carries it back; in view it loses 0.1 a frame down to rest.
        if (gearNum > 0.0f)
        {
            // Above half the starting gear the car gains 0.5 a frame when slow and 1.0 when fast,
            // three times that if isF1. At 30 or more the branch below takes 0.1 off instead, so
            // the speed hovers near the cap.
            if (gearNum > gearNumAtStart * 0.5f && curVel < MAX_VEL_AT_GEAR)
                curVel += (state == VehicleState::FAST_RUN ? ACC_AT_RUN_FAST : ACC_AT_RUN_SLOW) * VelocityCoef();
            else if (curVel > 0.0f)
            {
                curVel -= ACC_AT_BECOMING_SLOW;
                // Braking to below zero ends the run and drops the gear left over.
                if (curVel < 0.0f)
                    gearNum = curVel = 0.0f;
            }
        }
        else if (IsOut() && curVel <= MAX_VEl_AT_OUT)
            curVel += ACC_AT_RUN_OUT * VelocityCoef();
        else
            curVel = std::max(0.0f, curVel - ACC_AT_BECOMING_SLOW);
        if (position.x < -LOOP_POS)
        {
            position.x = LOOP_POS;
            GetTransform().SetPosition(position);
            if (engine::Rigidbody2D* body = GetRigidbody2D())
                body->SetPosition(glm::vec2(position));
            // Otherwise the next frame would take the jump of about 40 units as distance run and
            // drain that much gear.
            prevPos = position;
            wrapped = true;
        }
        if (gearNum > 0.0f && !wrapped)
            gearNum = std::max(0.0f, gearNum - std::abs(delta));
        if (engine::Rigidbody2D* body = GetRigidbody2D())
            body->SetVelocity({-curVel, 0.0f});
    }
    for (const auto& tire : tires)
    {
        engine::SpriteRenderer* wheel = tire.Get();
        if (!wheel)
            continue;
        const float radius = wheel->GetBounds().extents.x;
        if (radius <= 0.0f)
            continue;
        constexpr float TWO_PI = 6.2831853f;
        // Rolls without slipping, one turn per circumference: with radius 0.5, x = 3.14 gives
        // about -360 degrees. The angle comes from x itself, so no drift builds up.
        wheel->GetTransform().SetEulerAngles({0.0f, 0.0f, -360.0f * position.x / (TWO_PI * radius)});
    }
    if (delta > 0.0f && held)
    {
        distanceForClick += delta;
        if (distanceForClick > CLICK_DISTANCE)
        {
            distanceForClick = 0.0f;
            if (AudioManager* audio = AudioManager::Instance(); audio && clipKachiKachi)
                handle = audio->PlayManageSE(clipKachiKachi, handle);
        }
    }
    // Skipped while held, or the rising gear would start a run under the finger.
    if (!held)
        CheckState();
}
