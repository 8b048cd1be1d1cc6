#pragma once

#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{
class Texture;
}

// A rectangle of a canvas read out as colours, painted, and written back where it came from.
struct PixelBlock
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<engine::Color> colors; // row-major from (x, y), bottom row first

    engine::Color& At(int column, int row) { return colors[static_cast<std::size_t>(row * width + column)]; }
    void ReadFrom(const engine::Texture& texture);
    void WriteTo(engine::Texture& texture) const;
};

// The falloff canvases' painting loops over a block, apart from any component so that they are tested alone.
class FalloffBrush
{
public:
    // The segment's bounding box grown on each side, each bound clamped to the canvas and truncated.
    static PixelBlock Around(glm::vec2 from, glm::vec2 to, float left, float right, float down, float up,
                             int canvasWidth, int canvasHeight);

    // Every pixel within rad + 1 of the segment moves toward `color` by its falloff × hardness.
    static void Soft(PixelBlock& block, glm::vec2 from, glm::vec2 to, float rad, engine::Color color, float hardness);
    // The soft brush on a whole canvas: the block around the segment read, painted and written back.
    static void SoftStroke(engine::Texture& canvas, glm::vec2 from, glm::vec2 to, float rad, engine::Color color,
                           float hardness);

    // How a template pixel is found for an offset from the segment: the plain canvas scales the offset by the
    // template scale, the janitor's canvas divides it.
    enum class Mapping
    {
        Scaled,
        Divided
    };
    // The template turned by `angle` (radians) laid along the segment; each pixel under template alpha a becomes
    // color × a + old × (1 − a). Returns how many pixels this wiped from some alpha to none.
    static int Template(PixelBlock& block, glm::vec2 from, glm::vec2 to, float angle, engine::Color color,
                        const engine::Texture& templete, float scale, Mapping mapping);
};
