/*
 * Stands for the sun among the weather masters, answering with its fixed state name and, when
 * touched, with sound and movement on the ground.
 */
#pragma once

#include "cards/Weather/WeatherMaster.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <memory>
#include <optional>

// The sun: touched, it speaks a line and the flowers on the ground play.
class WeatherMasterSun : public WeatherMaster
{
    ENGINE_TYPE(WeatherMasterSun, WeatherMaster)
public:
    std::shared_ptr<engine::AudioClip> clipJa;
    std::shared_ptr<engine::AudioClip> clipEn;
    std::shared_ptr<engine::AudioClip> clipCn;
    // Empty until a line has been played; afterwards it holds what PlayManageSE last returned.
    std::optional<AudioHandle> handle;
    engine::Ref<SequencialObjectController> groundSoc;

    std::string StateName() const override { return WeatherState::SUN; }
    // No reaction of the sun depends on how long it is held.
    float ElapsedSeconds() const override { return 0.0f; }
    bool IsSneezeFromMofli() const override { return false; }
    void OnChangeState(WeatherState prevState, WeatherState curState) override;

    const std::shared_ptr<engine::AudioClip>& GetLocalizeClip() const;
};
