#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

// Fills its sprite's area with copies of a tile, on a grid when one is given, and hides its own sprite. Copies
// that scroll with parallax follow `parallaxTgt`.
class RepeatSpriteBoundary : public engine::Behaviour
{
    ENGINE_TYPE(RepeatSpriteBoundary, engine::Behaviour)
public:
    float gridX = 0.0f; // 0: one column per unit of x scale
    float gridY = 0.0f;
    std::shared_ptr<engine::GameObject> tileTemplate; // none: the object's own sprite
    engine::Ref<engine::Transform> parallaxTgt;       // handed to each copy's ParallaxAndRepeatScroll
    engine::Ref<engine::SpriteRenderer> sprite;       // none: the one on its object

protected:
    void Awake() override;
};
