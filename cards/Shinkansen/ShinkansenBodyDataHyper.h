#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"

namespace engine
{
class SpriteRenderer;
}

// One car of a hyper train: its colour layer, drawn under its outline, takes the train's colour.
class ShinkansenBodyDataHyper : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenBodyDataHyper, engine::Behaviour)
public:
    engine::Ref<engine::SpriteRenderer> shinkansenBody;    // the outline
    engine::Ref<engine::SpriteRenderer> shinkansenBodyCol; // the colour layer
    engine::Color curColor = engine::Color::White();       // the colour layer's authored colour at first

    void ColorChange(engine::Color col);
    void SetSortingOrder(int order); // the colour layer at order, the outline just in front

    // Authoring set-up, never run by the card: the direct children named "ve" or "re_ve" and "ve_col" or
    // "re_ve_col" that have a sprite renderer become the outline and the colour layer (the last match wins).
    void Reset();
};
