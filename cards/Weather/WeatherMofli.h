#pragma once

#include "cards/Weather/IWeatherOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

class WeatherMain;
class WeatherMasterSnow;

// The Mofli under the sky: a tap moves the weather on, or, snowed in, sneezes the snow away. Its fourteen looks
// follow the weather.
class WeatherMofli : public VyxBehaviour, public IWeatherOnChangeState
{
    ENGINE_TYPE(WeatherMofli, VyxBehaviour)
public:
    static constexpr int LOOK_SUN = 0;
    static constexpr int LOOK_SUN_TOUCHED = 1;
    static constexpr int LOOK_RAIN = 2;
    static constexpr int LOOK_THUNDER = 3;
    static constexpr int LOOK_SNOW_FIRST = 4; // to 9, more and more snowed in
    static constexpr int LOOK_SNEEZING = 10;
    static constexpr int LOOK_MOON = 11;
    static constexpr int LOOK_HOWLING = 13;

    engine::Ref<WeatherMasterSnow> masterSnow;
    std::optional<WeatherState> curState; // the last record received
    std::shared_ptr<engine::AudioClip> sneezingClipJa;
    std::shared_ptr<engine::AudioClip> sneezingClipEn;
    std::shared_ptr<engine::AudioClip> sneezingClipCn;
    std::optional<AudioHandle> sneezingHandle;

    // The look a record shows.
    static int LookFor(const WeatherState& state);
    const std::shared_ptr<engine::AudioClip>& GetLocalizeClip() const;

    void OnChangeState(WeatherState prevState, WeatherState curState) override;
    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    WeatherMain* Main();

    engine::Ref<WeatherMain> _main;
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
