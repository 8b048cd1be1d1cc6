/*
 * Holds the thunder's timer and the sounds and objects that go with it. OnTouchBegan sets the
 * timer going and Update ends it. The overridden getters put the flag and the time into the
 * records this object sends, and OnChangeState acts on the flag when they come back.
 */
#pragma once

#include "cards/Weather/WeatherMaster.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <memory>
#include <optional>

// The rain cloud: the rain sounds on while it rains, and every tap starts a thunder of one second.
class WeatherMasterRain : public WeatherMaster
{
    ENGINE_TYPE(WeatherMasterRain, WeatherMaster)
public:
    static constexpr float THUNDER_SECONDS = 1.0f;
    static constexpr float TAP_SCALE = 1.1f;

    bool isEffecting = false; // thunder running
    // Seconds into the thunder; back to 0 when it ends or another weather takes over.
    float elapsedSeconds = 0.0f;
    std::shared_ptr<engine::AudioClip> thunderClip;
    std::optional<AudioHandle> thunderHandle;
    std::shared_ptr<engine::AudioClip> rainEnvClip;
    // Separate from thunderHandle, because the loop is stopped on leaving the rain while the
    // thunder plays once.
    std::optional<AudioHandle> rainEnvHandle;
    engine::Ref<SequencialObjectController> thunderSoc;
    engine::Ref<engine::GameObject> oyajiOnTapObject;

    std::string StateName() const override { return WeatherState::RAIN; }
    float ElapsedSeconds() const override { return elapsedSeconds; }
    bool IsSneezeFromMofli() const override { return false; }
    // Lets other observers notice the thunder's start and end by comparing records.
    bool IsRainEffecting() const override { return isEffecting; }
    void OnChangeState(WeatherState prevState, WeatherState curState) override;

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};
