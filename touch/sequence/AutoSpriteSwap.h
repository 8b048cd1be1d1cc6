#pragma once

#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

// Flips its sprite renderer through a list of sprites at random moments, counted in rendered frames.
class AutoSpriteSwap : public engine::Behaviour
{
    ENGINE_TYPE(AutoSpriteSwap, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::shared_ptr<engine::Sprite> defSprite; // shown whenever the swapping is idle
    int spriteIndex = 0;
    float swapRate = 0.0f; // chance per decision frame to flip
    int durationCount = 0;
    int remainCount = 0; // decision frames left; 0 idle, negative without end
    int intervalCount = 0;
    int intervalRemainCount = 0;
    engine::Ref<engine::SpriteRenderer> sr;
    bool activeOnCreate = true;

    void Activate(int d);
    void Activate();
    void SwapSprite();

protected:
    void Start() override;
    void Update() override;
};
