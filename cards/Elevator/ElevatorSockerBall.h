#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

class ElevatorMain;

// The ball in the third floor's room: a tap kicks it up at a random slant and spin; it thuds as it bounces.
class ElevatorSockerBall : public VyxBehaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(ElevatorSockerBall, VyxBehaviour)
public:
    static constexpr float KICK_FORCE = 3000.0f;
    static constexpr float KICK_MAX_DEGREES = 70.0f;
    static constexpr float KICK_TORQUE = 500.0f;

    std::shared_ptr<engine::AudioClip> bounceClip;
    std::optional<AudioHandle> handle;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void PlayBounce();

    engine::Ref<ElevatorMain> _main;
};
