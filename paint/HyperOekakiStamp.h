#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine
{
class Texture;
}

// What the hyper painter's canvas and pattern layer share: reading a brush mask and placing it on a picture of
// RGBA bytes (pixel (x, y) at byte 4 * (x + y * width), row 0 at the bottom).
class HyperOekakiStamp
{
public:
    // The mask's bytes, row-major from the bottom; none without a texture.
    static void ReadMask(const engine::Texture* texture, std::vector<std::uint8_t>& pixels, int& width, int& height);

    // Where the mask's pixel (0, 0) lands for a stamp centred on `point`: pulled inward so that the mask lies on
    // the picture, from row 1 at the bottom edge.
    static glm::ivec2 Origin(glm::vec2 point, int maskWidth, int maskHeight, int texWidth, int texHeight);

    // The rows and columns of the mask that fall on the picture from `origin` (a mask larger than the picture
    // is cut at its edges rather than written past them).
    struct Span
    {
        int firstX = 0;
        int endX = 0;
        int firstY = 0;
        int endY = 0;
        bool Empty() const { return firstX >= endX || firstY >= endY; }
    };
    static Span Visible(glm::ivec2 origin, int maskWidth, int maskHeight, int texWidth, int texHeight);

    // One byte moved toward `target` (0..255) by `factor` (0..1), truncated toward zero.
    static std::uint8_t Toward(std::uint8_t current, float target, float factor)
    {
        const float from = static_cast<float>(current);
        const float moved = from + (std::clamp(target, 0.0f, 255.0f) - from) * std::clamp(factor, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::clamp(moved, 0.0f, 255.0f));
    }
};
