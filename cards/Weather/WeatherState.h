#pragma once

#include <array>
#include <string>

// One moment of the weather, made anew for every change and never modified afterwards.
struct WeatherState
{
    static constexpr const char* SUN = "sun";
    static constexpr const char* RAIN = "rain";
    static constexpr const char* SNOW = "snow";
    static constexpr const char* MOON = "moon";
    // The order the Mofli's taps go round.
    static constexpr std::array<const char*, 4> STATES = {SUN, RAIN, SNOW, MOON};

    std::string stateName;
    bool isOnTap = false; // the sky object that made the record was held
    float elapsedSeconds = 0.0f;
    bool isSneezeFromMofli = false;
    bool isWolf = false;
    bool isRainEffecting = false;

    WeatherState() = default;
    WeatherState(std::string name, bool onTap, float elapsed, bool sneezeFromMofli, bool wolf, bool rainEffecting)
        : stateName(std::move(name)), isOnTap(onTap), elapsedSeconds(elapsed), isSneezeFromMofli(sneezeFromMofli),
          isWolf(wolf), isRainEffecting(rainEffecting)
    {
    }
};
