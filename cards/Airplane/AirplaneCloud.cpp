/*
 * Drifts a cloud sideways at a random base speed times a factor, and recycles it once it has left
 * the view. SetVelFactor hands a new factor to the easer, and Update copies the eased value back.
 * OnBecameInvisible stops the drift and starts the wait that ends in Rebirth, which draws a new
 * height and base speed.
 */
#include "cards/Airplane/AirplaneCloud.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/easer/EaserFloat.h"

ENGINE_DEFINE_TYPE(AirplaneCloud)

void AirplaneCloud::Describe(engine::TypeBuilder<AirplaneCloud>& type)
{
    type.Field("ef", &AirplaneCloud::ef)
        .Field("velFactor", &AirplaneCloud::velFactor)
        .Field("velRange", &AirplaneCloud::velRange)
        .Field("rebirthInterval", &AirplaneCloud::rebirthInterval)
        .Field("xPos", &AirplaneCloud::xPos)
        .Field("yPosRange", &AirplaneCloud::yPosRange)
        .Operation("Rebirth", &AirplaneCloud::Rebirth)
        .Operation("SetVelFactor", &AirplaneCloud::SetVelFactor)
        .Operation("OnBecameInvisible", &AirplaneCloud::OnBecameInvisible);
}

void AirplaneCloud::Start()
{
    Ef();
    curVelRandom = engine::Random::Range(velRange.x, velRange.y);
    curVel = curVelRandom * velFactor;
}

EaserFloat* AirplaneCloud::Ef()
{
    if (!ef)
        ef = GetComponent<EaserFloat>();
    return ef.Get();
}

void AirplaneCloud::Update()
{
    const float dt = engine::Time::deltaTime();
    engine::Transform& transform = GetTransform();
    if (isStageOut)
    {
        elapsedTime += dt;
        if (elapsedTime > rebirthInterval)
            Rebirth();
    }
    else if (!IsGrabbed())
    {
        transform.SetPosition(transform.Position() + glm::vec3(curVel * dt, 0.0f, 0.0f));
    }
    // The eased factor scales the drawn speed: a draw of 1.2 under a factor of 3 gives 3.6 units a
    // second. It is stored in velFactor too, so a later Rebirth keeps it. This runs after the
    // move, so it shows from the next frame.
    if (const EaserFloat* easer = ef.Get(); easer && easer->isChanging)
    {
        velFactor = easer->value;
        curVel = easer->value * curVelRandom;
    }
}

void AirplaneCloud::Rebirth()
{
    GetTransform().SetPosition({xPos, engine::Random::Range(yPosRange.x, yPosRange.y), 0.0f});
    curVelRandom = engine::Random::Range(velRange.x, velRange.y);
    curVel = curVelRandom * velFactor;
    isStageOut = false;
}

void AirplaneCloud::SetVelFactor(float f)
{
    if (EaserFloat* easer = Ef())
        easer->EaseFloat(f);
}

void AirplaneCloud::OnBecameInvisible()
{
    isStageOut = true;
    elapsedTime = 0.0f;
}
