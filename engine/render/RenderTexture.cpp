#include "engine/render/RenderTexture.h"

#include "engine/object/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace engine
{
namespace
{

constexpr int MAX_SIDE = 8192;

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
    const int w = std::min({static_cast<int>(source.width), from->Width() - sx, destination.Width() - x});
    const int h = std::min({static_cast<int>(source.height), from->Height() - sy, destination.Height() - y});
    if (sx < 0 || sy < 0 || x < 0 || y < 0 || w <= 0 || h <= 0)
        return false;
    const auto src = from->Pixels();
    const auto dst = destination.Pixels();
    for (int row = 0; row < h; ++row)
        std::memcpy(&dst[(static_cast<std::size_t>(y + row) * destination.Width() + x) * 4],
                    &src[(static_cast<std::size_t>(sy + row) * from->Width() + sx) * 4],
                    static_cast<std::size_t>(w) * 4);
    return true;
}

bool FieldCodec<std::shared_ptr<RenderTexture>>::Read(const nlohmann::json& j, std::shared_ptr<RenderTexture>& v,
                                                      FieldContext& c, std::string& error)
{
    if (j.is_null())
        return v.reset(), true;
    int size[3] = {0, 0, 24};
    static constexpr const char* names[3] = {"width", "height", "depth"};
    if (!j.is_object())
        return error = "expected {\"width\": .., \"height\": ..}", false;
    for (int i = 0; i < 3; ++i)
        if (j.contains(names[i]) && !FieldCodec<int>::Read(j[names[i]], size[i], c, error))
            return error = std::string(names[i]) + ": " + error, false;
    if (size[0] <= 0 || size[1] <= 0 || size[0] > MAX_SIDE || size[1] > MAX_SIDE)
        return error = "a render texture needs a width and height from 1 to 8192", false;
    v = std::make_shared<RenderTexture>(size[0], size[1], size[2]);
    return true;
}

} // namespace engine
