/*
 * Paints and stacks the two sprites of one car. Colour and order come from the train that lists
 * the car, while the sprite references come from scene data or from Reset, which finds them by
 * child name. Either reference may be empty, and the calls then skip that sprite.
 */
#include "cards/Shinkansen/ShinkansenBodyDataHyper.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(ShinkansenBodyDataHyper)

void ShinkansenBodyDataHyper::Describe(engine::TypeBuilder<ShinkansenBodyDataHyper>& type)
{
    type.Field("shinkansenBody", &ShinkansenBodyDataHyper::shinkansenBody)
        .Field("shinkansenBodyCol", &ShinkansenBodyDataHyper::shinkansenBodyCol)
        .Field("curColor", &ShinkansenBodyDataHyper::curColor)
        .Operation("ColorChange", &ShinkansenBodyDataHyper::ColorChange)
        .Operation("SetSortingOrder", &ShinkansenBodyDataHyper::SetSortingOrder)
        .Operation("Reset", &ShinkansenBodyDataHyper::Reset);
}

void ShinkansenBodyDataHyper::ColorChange(engine::Color col)
{
    // Kept even without a colour layer, so curColor tells the last colour asked for.
    curColor = col;
    if (engine::SpriteRenderer* layer = shinkansenBodyCol.Get())
        layer->color = col;
}

void ShinkansenBodyDataHyper::SetSortingOrder(int order)
{
    if (engine::SpriteRenderer* layer = shinkansenBodyCol.Get())
        layer->sortingOrder = order;
    // With order 3 the colour layer draws at 3 and the outline at 4.
    if (engine::SpriteRenderer* outline = shinkansenBody.Get())
        outline->sortingOrder = order + 1;
}

void ShinkansenBodyDataHyper::Reset()
{
    const engine::GameObject& car = GetGameObject();
    for (std::size_t i = 0; i < car.ChildCount(); ++i)
    {
        engine::GameObject* child = car.Child(i);
        engine::SpriteRenderer* sprite = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite)
            continue;
        const std::string& name = child->Name();
        if (name == "ve" || name == "re_ve")
            shinkansenBody = sprite;
        else if (name == "ve_col" || name == "re_ve_col")
        {
            shinkansenBodyCol = sprite;
            // Takes over the colour set in the scene, so curColor matches the layer before the
            // first ColorChange.
            curColor = sprite->color;
        }
    }
}
