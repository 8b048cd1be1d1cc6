#pragma once

#include "RenderFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteMask.h"

#include <glm/geometric.hpp>

// Masked-sprite scenes shared by the software and window backend tests: a 160-pixel red square at the screen's
// centre under circular masks of 50 pixels' radius.
struct MaskScene
{
    static constexpr int RADIUS = 50;

    // A disc of opaque pixels on a clear 100 x 100 texture.
    static std::shared_ptr<engine::Sprite> Disc()
    {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = std::make_shared<engine::Texture>(2 * RADIUS, 2 * RADIUS);
        for (int y = 0; y < 2 * RADIUS; ++y)
            for (int x = 0; x < 2 * RADIUS; ++x)
                if (glm::length(glm::vec2(x + 0.5f - RADIUS, y + 0.5f - RADIUS)) < RADIUS)
                    sprite->texture->SetPixel(x, y, {1, 1, 1, 1});
        sprite->texture->Apply();
        sprite->rect = {0.0f, 0.0f, 2.0f * RADIUS, 2.0f * RADIUS};
        return sprite;
    }

    // A mask centred on a screen pixel of the fixture's 400 x 300 screen.
    static engine::SpriteMask& AddMask(glm::vec2 pixel, const char* name = "Mask")
    {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.GetTransform().SetPosition({(pixel.x - 200.0f) / 100.0f, (pixel.y - 150.0f) / 100.0f, 0.0f});
        auto& mask = o.AddComponent<engine::SpriteMask>();
        mask.sprite = Disc();
        return mask;
    }
};
