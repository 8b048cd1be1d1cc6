/*
 * Keeps a scrolling background filled by moving tiles that drift too far from the origin back by
 * two tile sizes. Start measures the first tile, and Update applies that one size to the whole
 * list, so the tiles must be equally large.
 */
#include "cards/Finding/InfiniteBackground.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(InfiniteBackground)

void InfiniteBackground::Describe(engine::TypeBuilder<InfiniteBackground>& type)
{
    type.Field("backgroundTiles", &InfiniteBackground::backgroundTiles)
        .Field("tileWidth", &InfiniteBackground::tileWidth)
        .Field("tileHeight", &InfiniteBackground::tileHeight);
}

void InfiniteBackground::Start()
{
    // Without a first tile or its renderer, the sizes keep the values set through the fields.
    if (backgroundTiles.empty() || !backgroundTiles.front())
        return;
    if (const auto* renderer = backgroundTiles.front()->GetComponent<engine::SpriteRenderer>())
    {
        const glm::vec3 size = renderer->GetBounds().Size();
        tileWidth = size.x;
        tileHeight = size.y;
    }
}

namespace
{
// The shift that brings a coordinate past the wrap bound back by two tiles, or 0.
float Wrap(float at, float tile)
{
    // With a tile of 10 the bound is 11: a tile at 11.5 shifts by -20 to -8.5, while one at
    // exactly 11 stays.
    if (at > InfiniteBackground::WRAP_AT * tile)
        return -InfiniteBackground::WRAP_BY * tile;
    if (at < -InfiniteBackground::WRAP_AT * tile)
        return InfiniteBackground::WRAP_BY * tile;
    return 0.0f;
}
} // namespace

void InfiniteBackground::Update()
{
    for (const engine::Ref<engine::GameObject>& ref : backgroundTiles)
    {
        engine::GameObject* tile = ref.Get();
        if (!tile)
            continue;
        engine::Transform& transform = tile->GetTransform();
        glm::vec3 position = transform.Position();
        // Each axis shifts at most once per frame, so a tile of 10 at 35 needs two frames: 15,
        // then -5.
        position.x += Wrap(position.x, tileWidth);
        transform.SetPosition(position);
        position.y += Wrap(position.y, tileHeight);
        transform.SetPosition(position);
    }
}
