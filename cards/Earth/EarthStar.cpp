/*
 * Collects the sprite renderers below the star at start and enables the one at curIndex, which a
 * random draw in Update flips between 0 and 1.
 */
#include "cards/Earth/EarthStar.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(EarthStar)

void EarthStar::Describe(engine::TypeBuilder<EarthStar>& type)
{
    type.Field("curIndex", &EarthStar::curIndex).Operation("ChangeSprite", &EarthStar::ChangeSprite);
}

void EarthStar::Start()
{
    srArray.clear();
    for (engine::SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        srArray.emplace_back(renderer);
    ChangeSprite();
}

void EarthStar::ChangeSprite()
{
    // If there is a single renderer, index 1 matches none and the star is dark until the next
    // flip.
    for (int i = 0; i < static_cast<int>(srArray.size()); ++i)
        if (engine::SpriteRenderer* renderer = srArray[static_cast<std::size_t>(i)].Get())
            renderer->SetEnabled(i == curIndex);
}

void EarthStar::Update()
{
    // Drawn once a frame, so the twinkling speeds up with the frame rate.
    if (engine::Random::Value() > TWINKLE_ABOVE)
    {
        curIndex = curIndex == 0 ? 1 : 0;
        ChangeSprite();
    }
}
