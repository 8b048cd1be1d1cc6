/*
 * Gives the base class the moon's answers: the records it sends have zero elapsed time and no
 * sneeze, and carry the wolf flag.
 */
#pragma once

#include "cards/Weather/WeatherMaster.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"

#include <memory>
#include <optional>

// The moon: touched, a wolf howls; from the first touch on the wolf stays awake.
class WeatherMasterMoon : public WeatherMaster
{
    ENGINE_TYPE(WeatherMasterMoon, WeatherMaster)
public:
    // Goes out through IsWolf() in the records this object sends; nothing in the class clears it.
    bool isWolf = false;
    std::shared_ptr<engine::AudioClip> wolfClip;
    // Passed back into each PlayManageSE call, so all howls go through one handle.
    std::optional<AudioHandle> wolfHandle;

    std::string StateName() const override { return WeatherState::MOON; }
    float ElapsedSeconds() const override { return 0.0f; }
    bool IsSneezeFromMofli() const override { return false; }
    bool IsWolf() const override { return isWolf; }
    void OnChangeState(WeatherState prevState, WeatherState curState) override;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
