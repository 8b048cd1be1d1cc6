#pragma once

#include "cards/Weather/WeatherState.h"

// Told of every change of the weather, the previous record first.
class IWeatherOnChangeState
{
public:
    virtual ~IWeatherOnChangeState() = default;

    virtual void OnChangeState(WeatherState prevState, WeatherState curState) = 0;
};
