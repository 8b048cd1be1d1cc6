#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/physics2d/CollisionHandler2D.h"

#include <memory>
#include <vector>

// An ice cube of the glass: it clinks when it knocks into another cube hard enough.
class JuiceIce : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(JuiceIce, engine::Behaviour)
public:
    // Squared relative speed above which two cubes clink.
    static constexpr float CLINK_SPEED_SQUARED = 0.9f;

    std::vector<std::shared_ptr<engine::AudioClip>> conflictClips;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
