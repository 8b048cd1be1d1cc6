/*
 * Keeps a colour texture for cameras to draw into, copies blocks of pixels out of the active
 * target or the last screen capture, and builds targets from JSON. The active target and the
 * capture are process-wide: the drawing system stores the capture, and ReadPixels falls back to it
 * when no target is active. File assets and inline fields go through the same JSON reader, so they
 * obey the same rules.
 */
#include "engine/render/RenderTexture.h"

#include "engine/assets/AssetStore.h"
#include "engine/object/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace engine
{
namespace
{

constexpr int MAX_SIDE = 8192;

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files.
std::shared_ptr<RenderTexture>& ActiveTarget()
{
    static std::shared_ptr<RenderTexture> active;
    return active;
}

std::shared_ptr<Texture>& ScreenCapture()
{
    static std::shared_ptr<Texture> screen;
    return screen;
}

} // namespace

// Sizes are clamped here, so a width of 0 becomes 1 and 10000 becomes 8192; the JSON reader
// refuses such sizes with an error instead.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _color(std::make_shared<Texture>(std::clamp(width, 1, MAX_SIDE), std::clamp(height, 1, MAX_SIDE))),
      _depth(depthBits)
{
    _color->filterMode = FilterMode::Bilinear;
}

std::shared_ptr<RenderTexture> RenderTexture::Active()
{
    return ActiveTarget();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target)
{
    ActiveTarget() = std::move(target);
}

void RenderTexture::SetScreenCapture(std::shared_ptr<Texture> screen)
{
    ScreenCapture() = std::move(screen);
}

bool RenderTexture::ReadPixels(Texture& destination, const Rect& source, int x, int y)
{
    const Texture* from = ActiveTarget() ? ActiveTarget()->ColorTexture().get() : ScreenCapture().get();
    if (!from || from->Width() == 0)
        return false;
    const int sx = static_cast<int>(source.x);
    const int sy = static_cast<int>(source.y);
    // Only the far edges are clipped. Reading 100 pixels from x = 200 of a 256-wide source gives
    // at most 56; a negative start is refused below rather than shifted.
    const int w = std::min({static_cast<int>(source.width), from->Width() - sx, destination.Width() - x});
    const int h = std::min({static_cast<int>(source.height), from->Height() - sy, destination.Height() - y});
    if (sx < 0 || sy < 0 || x < 0 || y < 0 || w <= 0 || h <= 0)
        return false;
    const auto src = from->Pixels();
    const auto dst = destination.Pixels();
    // Both textures keep row 0 at the bottom, so rows are copied without a flip, one at a time
    // because the widths may differ.
    for (int row = 0; row < h; ++row)
        std::memcpy(&dst[(static_cast<std::size_t>(y + row) * destination.Width() + x) * 4],
                    &src[(static_cast<std::size_t>(sy + row) * from->Width() + sx) * 4],
                    static_cast<std::size_t>(w) * 4);
    return true;
}

namespace
{

// Every format names 8-bit RGBA, the only pixels a texture holds.
constexpr const char* FORMATS[] = {"ARGB32", "RGBA32", "Default"};

std::shared_ptr<RenderTexture> ReadTarget(const nlohmann::json& j, FieldContext& c, std::string& error)
{
    if (!j.is_object())
        return error = "expected {\"width\": .., \"height\": ..} or a render-texture path", nullptr;
    // Width, height and depth, in the order of `names`. The zeros make a missing width or height
    // fail the range check below, while a missing depth stays 24.
    int size[3] = {0, 0, 24};
    static constexpr const char* names[3] = {"width", "height", "depth"};
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        const auto named = std::find(std::begin(names), std::end(names), it.key());
        if (named != std::end(names))
        {
            if (!FieldCodec<int>::Read(*it, size[named - std::begin(names)], c, error))
                return error = it.key() + ": " + error, nullptr;
        }
        else if (it.key() == "format")
        {
            // The format is checked for a known name but not stored, since it does not change the
            // pixels.
            const bool known = it->is_string() && std::find(std::begin(FORMATS), std::end(FORMATS),
                                                            it->get<std::string>()) != std::end(FORMATS);
            if (!known)
                return error = "format: expected \"ARGB32\", \"RGBA32\" or \"Default\"", nullptr;
        }
        else
            return error = "unknown render texture field " + it.key(), nullptr;
    }
    if (size[0] <= 0 || size[1] <= 0 || size[0] > MAX_SIDE || size[1] > MAX_SIDE)
        return error = "a render texture needs a width and height from 1 to 8192", nullptr;
    return std::make_shared<RenderTexture>(size[0], size[1], size[2]);
}

} // namespace

template <>
std::shared_ptr<RenderTexture> LoadAsset<RenderTexture>(std::string_view path, std::string& error)
{
    const std::string name = AssetStore::BaseName(path);
    // The loader works with untyped pointers; the cast back is valid because the callback returns
    // nothing but a RenderTexture or null.
    return std::static_pointer_cast<RenderTexture>(AssetStore::LoadJson(
        path, RenderTexture::FILE_EXTENSION,
        [&](const nlohmann::json& j, FieldContext& c, std::string& e) -> std::shared_ptr<void>
        {
            auto target = ReadTarget(j, c, e);
            if (target)
                target->ColorTexture()->SetName(name);
            return target;
        },
        error));
}

// JSON null clears the field and succeeds. On failure the field keeps its old value, since it is
// assigned only once a target exists.
bool FieldCodec<std::shared_ptr<RenderTexture>>::Read(const nlohmann::json& j, std::shared_ptr<RenderTexture>& v,
                                                      FieldContext& c, std::string& error)
{
    if (j.is_null())
        return v.reset(), true;
    auto target = j.is_string() ? LoadAsset<RenderTexture>(j.get<std::string>(), error) : ReadTarget(j, c, error);
    if (!target)
        return false;
    v = std::move(target);
    return true;
}

} // namespace engine
