/*
 * Converts between encoded image bytes and Texture pixels through stb, always as four bytes per
 * pixel. Both directions copy row by row in reverse, because the files and the textures order
 * their rows oppositely. Failures return false with the reason in `error`, and decoding touches
 * the texture only after stb has produced the pixels.
 */
#include "engine/assets/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine
{
namespace
{

constexpr int MAX_SIDE = 8192; // larger pictures are refused rather than risking memory on bad data

struct StbFree
{
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

} // namespace

bool ImageFile::Decode(std::string_view bytes, Texture& out, std::string& error)
{
    // stb takes the length as an int, so the size must fit one before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return error = "empty or oversized image data", false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so the side limit is applied before memory for the pixels is
    // allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return error = std::string("not a readable image: ") + stbi_failure_reason(), false;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        return error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is too large", false;
    // The final 4 makes stb expand every image to four channels; `channels` still receives the
    // file's own count and is not used.
    std::unique_ptr<unsigned char, StbFree> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels)
        return error = std::string("cannot decode image: ") + stbi_failure_reason(), false;
    out.Resize(width, height);
    // Image files store the top row first; textures keep the bottom row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, file row 0 lands in texture row 2, row 1 stays in place and row 2 lands
    // in row 0.
    auto target = out.Pixels();
    for (int y = 0; y < height; ++y)
        std::memcpy(&target[static_cast<std::size_t>(height - 1 - y) * row], pixels.get() + y * row, row);
    out.Apply();
    return true;
}

bool ImageFile::EncodePng(const Texture& texture, std::string& bytes, std::string& error)
{
    if (texture.Width() <= 0 || texture.Height() <= 0)
        return error = "cannot write an empty texture", false;
    const std::size_t row = static_cast<std::size_t>(texture.Width()) * 4;
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(texture.Height()));
    const auto source = texture.Pixels();
    for (int y = 0; y < texture.Height(); ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &source[static_cast<std::size_t>(texture.Height() - 1 - y) * row], row);
    bytes.clear();
    // stb hands encoded data to this callback, which appends it, so `bytes` has to be cleared
    // first.
    const auto append = [](void* context, void* data, int size)
    { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); };
    if (!stbi_write_png_to_func(append, &bytes, texture.Width(), texture.Height(), 4, flipped.data(),
                                static_cast<int>(row)))
        return error = "cannot encode PNG", false;
    return true;
}

} // namespace engine
