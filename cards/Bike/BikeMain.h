#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <memory>

// The bicycle: the wheel's spin drives the scenery and a rattle that repeats while it turns.
class BikeMain : public engine::Behaviour
{
    ENGINE_TYPE(BikeMain, engine::Behaviour)
public:
    engine::Ref<engine::Rigidbody2D> tgtWheel;
    float speed = 0.0f; // the wheel's degrees a second times speedRate
    float speedRate = 1.0f;
    std::shared_ptr<engine::AudioClip> karakaraSE;
    float seDistance = 0.0f;
    float seDistanceSpan = 2.0f;

protected:
    void Update() override;
};
