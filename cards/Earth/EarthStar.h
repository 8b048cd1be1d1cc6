#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
class SpriteRenderer;
}

// A star that twinkles between its two pictures on random frames.
class EarthStar : public engine::Behaviour
{
    ENGINE_TYPE(EarthStar, engine::Behaviour)
public:
    static constexpr float TWINKLE_ABOVE = 0.7f; // a draw above this toggles the picture

    std::vector<engine::Ref<engine::SpriteRenderer>> srArray;
    int curIndex = 0;

    void ChangeSprite();

protected:
    void Start() override;
    void Update() override;
};
