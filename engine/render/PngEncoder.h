#pragma once

#include "engine/assets/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// PNG files are stored top row first; textures keep row 0 at the bottom, so rows are flipped here.
class PngEncoder
{
public:
    static std::vector<std::uint8_t> Encode(const Texture& texture); // empty on failure
    // Written beside the destination and renamed over it, so a failed write leaves the old file.
    static bool WriteFile(const Texture& texture, const std::string& path, std::string& error);
};

} // namespace engine
