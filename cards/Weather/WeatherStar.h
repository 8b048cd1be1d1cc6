#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

// A star in the sky: touched, a shooting star streaks from the finger, tilted one way or the other.
class WeatherStar : public VyxBehaviour
{
    ENGINE_TYPE(WeatherStar, VyxBehaviour)
public:
    static constexpr float SHOOT_ANGLE = 45.0f;
    static constexpr float SHOOT_SECONDS = 11.0f / 15.0f;

    std::vector<std::shared_ptr<engine::GameObject>> instantiateObjects; // the shooting-star templates
    std::shared_ptr<engine::AudioClip> shootClip;
    std::optional<AudioHandle> handle;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
