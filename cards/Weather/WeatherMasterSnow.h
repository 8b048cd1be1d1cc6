#pragma once

#include "cards/Weather/WeatherMaster.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"

#include <memory>

// The snow cloud: held, it snows harder and the snow piles up on the Mofli and the ground; the Mofli's sneeze blows
// it away two seconds later.
class WeatherMasterSnow : public WeatherMaster
{
    ENGINE_TYPE(WeatherMasterSnow, WeatherMaster)
public:
    static constexpr float seconds1 = 2.0f;
    static constexpr float seconds2 = 4.0f;
    static constexpr float seconds3 = 6.0f;
    static constexpr float seconds4 = 8.0f;
    static constexpr float seconds5 = 10.0f;
    static constexpr float CLIP_INTERVAL = 0.3333f;
    static constexpr float SNEEZE_SECONDS = 2.0f;

    float elapsedSeconds = 0.0f; // held time
    bool isSneezeFromMofli = false;
    float secondstAtSneezing = 0.0f;
    std::shared_ptr<engine::AudioClip> snowClip;
    float elapsedSecondsForClip = 0.0f;
    std::shared_ptr<engine::AudioClip> ponClip;

    std::string StateName() const override { return WeatherState::SNOW; }
    float ElapsedSeconds() const override { return elapsedSeconds; }
    bool IsSneezeFromMofli() const override { return isSneezeFromMofli; }
    void OnChangeState(WeatherState prevState, WeatherState curState) override;

    void SneezeFromMofli();

protected:
    void Update() override;
};
