#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

// Which faces of a mesh are left out: those turned away from the camera (Back), those facing it (Front), none.
enum class CullMode
{
    Back,
    Front,
    Off
};
ENGINE_ENUM_NAMES(CullMode, {CullMode::Back, "Back"}, {CullMode::Front, "Front"}, {CullMode::Off, "Off"})

// How a renderer's picture is drawn: a shader by name and its properties. The backends know two shaders:
// "Sprites/Default" (texture times colour) and "Sprites/Tiling" (the texture repeats "_ScaleX" by "_ScaleY"
// times across the sprite).
class Material
{
public:
    static constexpr int DEFAULT_RENDER_QUEUE = 3000;
    static constexpr const char* FILE_EXTENSION = ".material.json";
    static constexpr const char* DEFAULT_SHADER = "Sprites/Default";
    static constexpr const char* TILING_SHADER = "Sprites/Tiling";
    static constexpr const char* MAIN_TEXTURE = "_MainTex";
    static constexpr const char* COLOR = "_Color";

    Material() = default;
    explicit Material(std::string name, std::string shader = DEFAULT_SHADER);

    std::string name;
    std::string shader = DEFAULT_SHADER;
    int renderQueue = DEFAULT_RENDER_QUEUE; // first key of the drawing order: lower queues draw first
    CullMode cull = CullMode::Back;         // for meshes

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const; // 0 when absent
    void SetFloat(std::string_view property, float value);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Color GetColor(std::string_view property) const; // white when absent
    void SetColor(std::string_view property, Color value);

    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
    Color MainColor() const { return GetColor(COLOR); }
    bool IsTiling() const { return shader == TILING_SHADER; }

    // Properties that the shader declares with defaults: every shader has "_MainTex" (none), the tiling shader
    // "_ScaleX" and "_ScaleY" of 1.
    void DeclareShaderProperties();

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, Color, std::less<>> _colors;
};

template <>
inline constexpr bool IS_ASSET<Material> = true;
// A material file "Materials/Juice" (Materials/Juice.material.json) holds the record below; every holder of the
// path shares one instance.
template <>
std::shared_ptr<Material> LoadAsset<Material>(std::string_view path, std::string& error);

// A material field reads a material file's resource path (shared), or an inline record of its own:
// {"name": "...", "shader": "Sprites/Tiling", "renderQueue": 3500, "cull": "Off", "floats": {"_ScaleX": 2},
// "colors": {"_Color": [1, 0, 0, 1]}, "textures": {"_MainTex": "Sprites/Paper"}}; null is none. A texture names a
// picture or a render-texture file. Copies of the field share the material, as scene objects do.
template <>
struct FieldCodec<std::shared_ptr<Material>>
{
    static constexpr const char* NAME = "material";
    static bool Read(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldContext& c, std::string& error);
};

} // namespace engine
