#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

#include <memory>

class MagicMain;

// The wand's tip: each pass through the mascot charges the magic, twinkles and leaves a sparkle.
class MagicStick : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(MagicStick, engine::Behaviour)
public:
    engine::Ref<MagicMain> main;
    std::shared_ptr<engine::AudioClip> stickSE;
    std::shared_ptr<engine::GameObject> kiraObj;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
};
