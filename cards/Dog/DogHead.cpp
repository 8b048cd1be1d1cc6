/*
 * Swings the head about the z axis on a sine that shrinks with each Update: RandomRot adds swing
 * about a new centre, and ResetRot brings the head back to level.
 */
#include "cards/Dog/DogHead.h"

#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(DogHead)

void DogHead::Describe(engine::TypeBuilder<DogHead>& type)
{
    type.Field("tgtRot", &DogHead::tgtRot)
        .Field("curRot", &DogHead::curRot)
        .Field("freq", &DogHead::freq)
        .Field("amp", &DogHead::amp)
        .Field("ampDecay", &DogHead::ampDecay)
        .Operation("RandomRot", &DogHead::RandomRot)
        .Operation("ResetRot", &DogHead::ResetRot);
}

void DogHead::RandomRot()
{
    curRot = engine::Random::Range(-MAX_TILT, MAX_TILT);
    time = 0.0f;
    // Quick pokes add up; one from rest lasts about ten frames at the default decay.
    amp += POKE_AMPLITUDE;
}

void DogHead::ResetRot()
{
    // Not zero, because Update writes no angle at zero and the old tilt would stay.
    amp = 1.0f;
    curRot = 0.0f;
    time = 0.0f;
}

void DogHead::Update()
{
    if (engine::Input::GetKeyDown("h"))
        RandomRot();
    // While grabbed, time and amp stand still, so the wobble resumes where it stopped.
    if (IsGrabbed() || amp <= 0.0f)
        return;
    constexpr float TWO_PI = 6.2831853f;
    GetTransform().SetEulerAngles({0.0f, 0.0f, curRot + amp * std::sin(freq * time * TWO_PI)});
    time += engine::Time::deltaTime();
    amp = std::max(0.0f, amp - ampDecay);
}
