/*
 * Swings the object out from a centre and back along randomly chosen petals of a rose curve. A
 * named routine does the moving, while Update shrinks the amplitude and stops that routine once
 * the swing is small. Both work on the shared amp, and defPos is the centre that the routine and
 * StopWiggle rely on.
 */
#include "touch/motion/PosWiggler.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

ENGINE_DEFINE_TYPE(PosWiggler)

void PosWiggler::Describe(engine::TypeBuilder<PosWiggler>& type)
{
    type.Field("defPos", &PosWiggler::defPos)
        .Field("amp", &PosWiggler::amp)
        .Field("freq", &PosWiggler::freq)
        .Field("graphNumber", &PosWiggler::graphNumber)
        .Field("ampDecrease", &PosWiggler::ampDecrease)
        .Operation("StartWiggle", &PosWiggler::StartWiggle)
        .Operation("StopWiggle", &PosWiggler::StopWiggle);
}

void PosWiggler::StartWiggle()
{
    defPos = GetTransform().Position();
    StartRoutine(ROUTINE_NAME, Wiggle());
}

void PosWiggler::StopWiggle()
{
    // The routine is stopped first so that it cannot move the object off the centre again.
    StopRoutine(ROUTINE_NAME);
    GetTransform().SetPosition(defPos);
}

void PosWiggler::Start()
{
    defPos = GetTransform().Position();
    if (graphNumber < 1)
        engine::Log::Warning("PosWiggler: " + GetGameObject().Path() + " has graphNumber " +
                             std::to_string(graphNumber) + "; it wiggles with 1");
}

void PosWiggler::Update()
{
    // Exactly 1 means the wiggle does not fade and runs until StopWiggle.
    if (ampDecrease == 1.0f)
        return;
    // The dot product is the squared length, so fading ends once amp is no longer than 0.1.
    if (glm::dot(amp, amp) > 0.01f)
        amp *= ampDecrease;
    else
        StopRoutine(ROUTINE_NAME); // the object stays where the last step put it
}

float PosWiggler::Petals() const
{
    // Fewer than one petal would divide the phase by zero.
    return static_cast<float>(std::max(1, graphNumber));
}

engine::Routine PosWiggler::Wiggle()
{
    constexpr float PI = std::numbers::pi_v<float>;
    float start = 0.0f;
    float phase = 0.0f;
    // One petal covers PI of phase. With graphNumber 3 the start is 0, PI or 2 PI, and the
    // division by 3 below makes those directions 0, 60 or 120 degrees.
    const auto pickPetal = [&]
    {
        // The petal's index sets both its direction and, odd or even, its sign.
        start = static_cast<float>(engine::Random::Range(0, static_cast<int>(Petals()))) * PI;
        phase = start;
    };
    pickPetal();
    engine::Transform& transform = GetTransform();
    while (true)
    {
        co_await engine::WaitEndOfFrame{};
        // The sine is zero at multiples of PI, so petals are exchanged close to the centre,
        // without a visible jump.
        if (phase >= start + PI)
            pickPetal();
        // freq is petals per second: at 2, a petal takes half a second.
        phase += engine::Time::deltaTime() * PI * freq;
        const float swing = std::sin(phase);
        const float turn = phase / Petals();
        // Sine on x and cosine on y make a turn of 0 point along y; depth stays at the centre's.
        transform.SetPosition(
            {defPos.x + amp.x * swing * std::sin(turn), defPos.y + amp.y * swing * std::cos(turn), defPos.z});
    }
}
