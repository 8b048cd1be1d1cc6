/*
 * Stores material properties in three maps, one for each value type, and builds materials from
 * JSON. A material file and an inline record both pass through ReadRecord, which fills a fresh
 * Material and then declares the shader's defaults. A field that holds a path takes the shared
 * instance from LoadAsset, while an inline record makes a material of its own. Failures come back
 * as false or null with the reason in `error`, and a material field then keeps its former value.
 */
#include "engine/render/Material.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/RenderTexture.h"

#include <nlohmann/json.hpp>

namespace engine
{

Material::Material(std::string materialName, std::string shaderName)
    : name(std::move(materialName)), shader(std::move(shaderName))
{
    DeclareShaderProperties();
}

// Only adds what is absent, so it can run after values were set: a tiling material with "_ScaleX"
// of 2 keeps it and gains "_ScaleY" of 1. It depends on the current `shader`; assigning that field
// alone declares nothing.
void Material::DeclareShaderProperties()
{
    // Both shaders draw a main texture; an unset one is still a property the shader has.
    _textures.try_emplace(MAIN_TEXTURE, nullptr);
    if (IsTiling())
    {
        _floats.try_emplace("_ScaleX", 1.0f);
        _floats.try_emplace("_ScaleY", 1.0f);
    }
}

bool Material::HasProperty(std::string_view property) const
{
    // Presence is what counts, not the value: a declared texture that is null is found, while
    // "_Color" is absent until it is set, although GetColor then reads white.
    return _floats.contains(property) || _textures.contains(property) || _colors.contains(property);
}

float Material::GetFloat(std::string_view property) const
{
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    const auto it = _floats.find(property);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value)
{
    _floats.insert_or_assign(std::string(property), value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const
{
    const auto it = _textures.find(property);
    // Null means either absent or declared but unset; HasProperty tells the two apart.
    return it == _textures.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
{
    _textures.insert_or_assign(std::string(property), std::move(texture));
}

Color Material::GetColor(std::string_view property) const
{
    const auto it = _colors.find(property);
    return it == _colors.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, Color value)
{
    _colors.insert_or_assign(std::string(property), value);
}

namespace
{

// A texture property names a picture, or a render-texture file whose target it then shows.
bool ReadTexture(const nlohmann::json& j, std::shared_ptr<Texture>& out, FieldContext& c, std::string& error)
{
    // The render-texture file is tried first, so it wins over a picture of the same name. Any
    // other value goes to the ordinary texture reader.
    if (j.is_string() && AssetStore::JsonExists(j.get<std::string>(), RenderTexture::FILE_EXTENSION))
    {
        const auto target = LoadAsset<RenderTexture>(j.get<std::string>(), error);
        if (!target)
            return false;
        // Aliased: the property keeps the target alive, and its pointer is the one the camera draws into.
        out = std::shared_ptr<Texture>(target, target->ColorTexture().get());
        return true;
    }
    return FieldCodec<std::shared_ptr<Texture>>::Read(j, out, c, error);
}

// Reads straight into `material`, so a failure can leave it half filled. Both callers pass a new
// object and drop it on failure. Each level puts its key before the error, as in
// "textures._MainTex: ...".
bool ReadRecord(const nlohmann::json& j, Material& material, FieldContext& c, std::string& error)
{
    if (!j.is_object())
        return error = "expected a material record or a material path", false;
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        if (it.key() == "name" || it.key() == "shader")
        {
            std::string text;
            if (!FieldCodec<std::string>::Read(*it, text, c, error))
                return error = it.key() + ": " + error, false;
            (it.key() == "name" ? material.name : material.shader) = text;
        }
        else if (it.key() == "renderQueue")
        {
            if (!FieldCodec<int>::Read(*it, material.renderQueue, c, error))
                return error = "renderQueue: " + error, false;
        }
        else if (it.key() == "cull")
        {
            if (!FieldCodec<CullMode>::Read(*it, material.cull, c, error))
                return error = "cull: " + error, false;
        }
        else if ((it.key() == "floats" || it.key() == "colors") && it->is_object())
        {
            // Floats and colours share this loop, and the outer key picks the codec and the
            // setter. A value under either key that is not an object never gets here and is
            // reported as an unknown field.
            for (auto p = it->begin(); p != it->end(); ++p)
            {
                float f = 0.0f;
                Color col;
                if (it.key() == "floats" ? !FieldCodec<float>::Read(*p, f, c, error)
                                         : !FieldCodec<Color>::Read(*p, col, c, error))
                    return error = it.key() + "." + p.key() + ": " + error, false;
                if (it.key() == "floats")
                    material.SetFloat(p.key(), f);
                else
                    material.SetColor(p.key(), col);
            }
        }
        else if (it.key() == "textures" && it->is_object())
        {
            for (auto p = it->begin(); p != it->end(); ++p)
            {
                std::shared_ptr<Texture> texture;
                if (!ReadTexture(*p, texture, c, error))
                    return error = "textures." + p.key() + ": " + error, false;
                material.SetTexture(p.key(), std::move(texture));
            }
        }
        else
            return error = "unknown material field " + it.key(), false;
    }
    // Has to follow the loop: only now is the shader settled, which decides whether the scales are
    // declared, and values from the record are not overwritten.
    material.DeclareShaderProperties();
    return true;
}

} // namespace

template <>
std::shared_ptr<Material> LoadAsset<Material>(std::string_view path, std::string& error)
{
    const std::string name = AssetStore::BaseName(path);
    // LoadJson works with untyped pointers; the cast back is valid because the loader below
    // creates a Material.
    return std::static_pointer_cast<Material>(AssetStore::LoadJson(
        path, Material::FILE_EXTENSION,
        [&](const nlohmann::json& j, FieldContext& c, std::string& e) -> std::shared_ptr<void>
        {
            auto material = std::make_shared<Material>();
            // The file's base name is the default; it is set before reading so that a "name" in
            // the record replaces it.
            material->name = name;
            return ReadRecord(j, *material, c, e) ? material : nullptr;
        },
        error));
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& j, std::shared_ptr<Material>& v, FieldContext& c,
                                                 std::string& error)
{
    if (j.is_null())
        return v.reset(), true;
    if (j.is_string())
    {
        // Loaded into a local first, so `v` changes only on success.
        auto shared = LoadAsset<Material>(j.get<std::string>(), error);
        if (!shared)
            return false;
        v = std::move(shared);
        return true;
    }
    // An inline record has no file to be named after, so its name stays empty unless the record
    // gives one.
    auto material = std::make_shared<Material>();
    if (!ReadRecord(j, *material, c, error))
        return false;
    v = std::move(material);
    return true;
}

} // namespace engine
