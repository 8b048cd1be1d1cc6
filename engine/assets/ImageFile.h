#pragma once

#include "engine/assets/Texture.h"

#include <string>
#include <string_view>

namespace engine
{

// PNG (and the other formats stb reads) to and from textures, row 0 at the bottom either way.
class ImageFile
{
public:
    static bool Decode(std::string_view bytes, Texture& out, std::string& error);
    static bool EncodePng(const Texture& texture, std::string& bytes, std::string& error);
};

} // namespace engine
