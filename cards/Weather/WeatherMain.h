#pragma once

#include "cards/Weather/WeatherState.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>

// Holds the current weather and tells every part of the card when it changes.
class WeatherMain : public engine::Behaviour
{
    ENGINE_TYPE(WeatherMain, engine::Behaviour)
public:
    std::optional<WeatherState> curState;

    void ChangeWeatherState(WeatherState state);
    void ChangeNextState();

    // The clip of the player's language: Japanese, Chinese, or English for any other.
    static const std::shared_ptr<engine::AudioClip>& LocalizeClip(const std::shared_ptr<engine::AudioClip>& ja,
                                                                  const std::shared_ptr<engine::AudioClip>& en,
                                                                  const std::shared_ptr<engine::AudioClip>& cn);

protected:
    void Start() override;
};
