#pragma once

#include "engine/render/SpriteMask.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <memory>
#include <span>
#include <vector>

namespace engine
{

class DrawList;
class Transform;

// A sprite's picture as the masks leave it: what of the sprite's rectangle `lo`..`hi` (in its object's plane)
// shows on the camera, sampled at about the camera's pixel size, with alpha kept inside or outside the masks.
// Kept between frames and baked again only when the sprite, the masks or the view change.
class SpriteMaskBaker
{
public:
    struct Picture
    {
        const Texture* texture = nullptr;
        glm::vec2 uvMin{0.0f}; // the sprite on its texture; swapped for a flip
        glm::vec2 uvMax{1.0f};
        glm::vec2 repeat{1.0f}; // tiling: copies across the rectangle
    };

    void Draw(DrawList& list, const Transform& transform, glm::vec2 lo, glm::vec2 hi, const Picture& picture,
              std::span<const SpriteMaskShape* const> masks, bool inside, Color tint);

private:
    void Bake(const Picture& picture, glm::vec2 s0, glm::vec2 s1, std::span<const SpriteMaskShape* const> masks,
              std::span<const glm::vec2> mapping, bool inside);

    std::shared_ptr<Texture> _texture;
    std::vector<double> _key; // everything the last bake depended on
    std::vector<double> _scratchKey;
};

} // namespace engine
