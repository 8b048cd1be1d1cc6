#pragma once

#include "cards/Weather/IWeatherOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

// The ground: the longer the snow cloud is held, the deeper the snow on it (five looks, bare to deep).
class WeatherSnowGround : public engine::Behaviour, public IWeatherOnChangeState
{
    ENGINE_TYPE(WeatherSnowGround, engine::Behaviour)
public:
    // The look a snow record shows.
    static int LookFor(float elapsedSeconds);

    void OnChangeState(WeatherState prevState, WeatherState curState) override;

private:
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
