/*
 * Turns a texture's RGBA pixels into PNG bytes in memory and, on request, puts those bytes in a
 * file. The file writer relies on the encoder giving an empty vector both for a texture without
 * area and for a failed encoding, and reports either as an error with the texture's size.
 */
#include "engine/render/PngEncoder.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine
{
namespace
{

void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Texture& texture)
{
    std::vector<std::uint8_t> out;
    if (texture.Width() <= 0 || texture.Height() <= 0)
        return out;
    // A 3 x 2 texture has a stride of 12, so `top` points at byte 12 (row 1) and the negative
    // stride leads the encoder to byte 0 (row 0).
    const int stride = texture.Width() * 4;
    // The last row in memory is the top of the picture: start there and step backwards.
    const std::uint8_t* top = texture.Pixels().data() + static_cast<std::size_t>(texture.Height() - 1) * stride;
    if (!stbi_write_png_to_func(Append, &out, texture.Width(), texture.Height(), 4, top, -stride))
        out.clear();
    return out;
}

bool PngEncoder::WriteFile(const Texture& texture, const std::string& path, std::string& error)
{
    const std::vector<std::uint8_t> bytes = Encode(texture);
    if (bytes.empty())
        return error = "nothing to encode (" + std::to_string(texture.Width()) + "x" +
                       std::to_string(texture.Height()) + ")",
               false;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return error = "cannot write " + path, false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file)
        {
            file.close();
            std::remove(temporary.c_str());
            return error = "cannot write " + path, false;
        }
    }
    std::error_code ec;
    // The error_code form reports a failed rename instead of throwing, so the temporary file can
    // be removed and the reason handed to the caller.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
    {
        std::remove(temporary.c_str());
        return error = "cannot write " + path + ": " + ec.message(), false;
    }
    return true;
}

} // namespace engine
