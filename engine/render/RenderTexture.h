#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Rect.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace engine
{

// A picture a camera draws into. After each frame's drawing its colour texture holds what the camera drew
// (row 0 at the bottom), so it can be shown by a material, read back or encoded.
class RenderTexture
{
public:
    static constexpr const char* FILE_EXTENSION = ".renderTexture.json";

    RenderTexture(int width, int height, int depthBits = 24);

    int Width() const { return _color->Width(); }
    int Height() const { return _color->Height(); }
    int Depth() const { return _depth; }
    const std::shared_ptr<Texture>& ColorTexture() const { return _color; }

    // The target ReadPixels reads from; null is the screen.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

    // Copies a block of the active target (or the last captured screen) into `destination` at (x, y), clipped
    // to both; the caller applies the destination. False when there is nothing to read.
    static bool ReadPixels(Texture& destination, const Rect& source, int x, int y);
    static void SetScreenCapture(std::shared_ptr<Texture> screen); // the drawing system's side

private:
    std::shared_ptr<Texture> _color;
    int _depth = 24;
};

template <>
inline constexpr bool IS_ASSET<RenderTexture> = true;
// A render-texture file "RenderTextures/Lens" (RenderTextures/Lens.renderTexture.json) holds
// {"width": 256, "height": 256, "depth": 24, "format": "ARGB32"}; every holder of the path shares one target.
template <>
std::shared_ptr<RenderTexture> LoadAsset<RenderTexture>(std::string_view path, std::string& error);

// A render-texture field reads a render-texture file's resource path (shared), or an inline record as above,
// which makes a target of its own.
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>>
{
    static constexpr const char* NAME = "render texture";
    static bool Read(const nlohmann::json& j, std::shared_ptr<RenderTexture>& v, FieldContext& c, std::string& error);
};

} // namespace engine
