/*
 * Emits flakes on a timer, whose pace and batch size follow the touch flag of the latest record.
 */
#include "cards/Weather/WeatherSnow.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(WeatherSnow)

void WeatherSnow::Describe(engine::TypeBuilder<WeatherSnow>&) {}

void WeatherSnow::OnChangeState(WeatherState, WeatherState curState)
{
    // The state name is not looked at, so a touch in other weathers speeds the snow up too.
    snowingFastly = curState.isOnTap;
}

void WeatherSnow::Start()
{
    _particleSystem = GetComponent<engine::ParticleSystem>();
    if (_particleSystem)
        _particleSystem->startLifetime = LIFETIME;
}

void WeatherSnow::Update()
{
    elapsedSeconds += engine::Time::deltaTime();
    const float interval = snowingFastly ? FAST_INTERVAL : SLOW_INTERVAL;
    if (elapsedSeconds <= interval)
        return;
    // Starting again from zero limits a long frame to one batch.
    elapsedSeconds = 0.0f;
    if (_particleSystem)
        _particleSystem->Emit(snowingFastly ? FAST_COUNT : SLOW_COUNT);
}
