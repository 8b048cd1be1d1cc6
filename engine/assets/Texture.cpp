/*
 * Keeps a picture as one flat byte array, four bytes a pixel, and converts between those bytes and
 * float colours. Resize sets the dimensions and the array together, and later indexing relies on
 * the two agreeing. It also bumps the version, while the pixel and raw-data writers leave that to
 * the caller's Apply, so a batch of edits can share one refresh.
 */
#include "engine/assets/Texture.h"

#include "engine/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{
namespace
{

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Texture::Texture(int width, int height, Color fill)
{
    Resize(width, height, fill);
}

void Texture::Resize(int width, int height, Color fill)
{
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        std::memcpy(&_pixels[i], rgba, 4);
    Apply();
}

void Texture::LoadRawData(std::span<const std::uint8_t> rgba)
{
    // A wrong size is refused before copying, as a longer span would run past the array and a
    // shorter one leave old pixels behind.
    if (rgba.size() != _pixels.size())
    {
        Log::RuntimeError("texture " + _name + ": raw data of " + std::to_string(rgba.size()) + " bytes for " +
                          std::to_string(_width) + "x" + std::to_string(_height));
        return;
    }
    std::copy(rgba.begin(), rgba.end(), _pixels.begin());
}

Color Texture::GetPixel(int x, int y) const
{
    if (_width == 0 || _height == 0)
        return Color::Clear();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color)
{
    // Writes outside the picture are dropped, whereas reads clamp, so a block hanging over the
    // edge is cut off there.
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::vector<Color> Texture::GetPixels(int x, int y, int width, int height) const
{
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            out.push_back(GetPixel(x + col, y + row));
    return out;
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Color> colors)
{
    if (colors.size() < static_cast<std::size_t>(std::max(0, width) * std::max(0, height)))
    {
        Log::RuntimeError("texture " + _name + ": too few colours for a block");
        return;
    }
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            SetPixel(x + col, y + row, colors[static_cast<std::size_t>(row * width + col)]);
}

} // namespace engine
