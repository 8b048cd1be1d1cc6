#pragma once

#include "cards/Weather/IWeatherOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"

// The snowfall: a flake now and then, three at a time while a sky object is held.
class WeatherSnow : public engine::Behaviour, public IWeatherOnChangeState
{
    ENGINE_TYPE(WeatherSnow, engine::Behaviour)
public:
    static constexpr float FAST_INTERVAL = 0.1f;
    static constexpr int FAST_COUNT = 3;
    static constexpr float SLOW_INTERVAL = 0.3f;
    static constexpr int SLOW_COUNT = 1;
    static constexpr float LIFETIME = 5.0f;

    bool snowingFastly = false;
    float elapsedSeconds = 0.0f;
    float elapsedSecondsForX = 0.0f;

    void OnChangeState(WeatherState prevState, WeatherState curState) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};
