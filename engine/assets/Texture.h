#pragma once

#include "engine/runtime/Color.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear
};

enum class WrapMode
{
    Clamp,
    Repeat
};

// An RGBA image of 8 bits a channel, row 0 at the bottom. The renderer keeps its own copy on the device and
// refreshes it when `Version` changes (after Apply).
class Texture
{
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::Clear());

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    void Resize(int width, int height, Color fill = Color::Clear());

    std::span<std::uint8_t> Pixels() { return _pixels; } // row-major, bottom row first, 4 bytes a pixel
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    void LoadRawData(std::span<const std::uint8_t> rgba); // size must be width * height * 4

    Color GetPixel(int x, int y) const; // clamped to the edges
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    void SetPixels(int x, int y, int width, int height, std::span<const Color> colors);

    // Marks the pixels as changed so the device copy is refreshed before the next draw.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
};

} // namespace engine
