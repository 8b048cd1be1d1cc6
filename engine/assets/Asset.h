#pragma once

#include "engine/object/FieldReader.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

struct AudioClip;
class Curve;
class FieldContext;
class GameObject;
struct Sprite;
class Texture;
struct TextAsset;

// Loads an asset of a type by resource path (relative to the asset roots, no extension needed). The resource
// store defines one for each asset type; a failure returns null with the reason in `error`.
template <typename T>
std::shared_ptr<T> LoadAsset(std::string_view path, std::string& error);

// Each asset type says so beside its declaration: template <> inline constexpr bool IS_ASSET<Foo> = true;
template <typename T>
inline constexpr bool IS_ASSET = false;
template <>
inline constexpr bool IS_ASSET<Sprite> = true;
template <>
inline constexpr bool IS_ASSET<Texture> = true;
template <>
inline constexpr bool IS_ASSET<AudioClip> = true;
template <>
inline constexpr bool IS_ASSET<Curve> = true;
template <>
inline constexpr bool IS_ASSET<GameObject> = true; // a template
template <>
inline constexpr bool IS_ASSET<TextAsset> = true;

// The resource store defines these.
template <>
std::shared_ptr<Sprite> LoadAsset<Sprite>(std::string_view path, std::string& error);
template <>
std::shared_ptr<Texture> LoadAsset<Texture>(std::string_view path, std::string& error);
template <>
std::shared_ptr<AudioClip> LoadAsset<AudioClip>(std::string_view path, std::string& error);
template <>
std::shared_ptr<Curve> LoadAsset<Curve>(std::string_view path, std::string& error);
template <>
std::shared_ptr<GameObject> LoadAsset<GameObject>(std::string_view path, std::string& error);
template <>
std::shared_ptr<TextAsset> LoadAsset<TextAsset>(std::string_view path, std::string& error);

template <typename T>
concept AssetType = IS_ASSET<T>;

// An asset field reads a resource path ("Sprites/Piano/key"); null reads as none. Copies share the asset.
template <AssetType T>
struct FieldCodec<std::shared_ptr<T>>
{
    static constexpr const char* NAME = "asset";
    static bool Read(const nlohmann::json& j, std::shared_ptr<T>& v, FieldContext&, std::string& error)
    {
        if (field::IsNull(j))
            return v.reset(), true;
        if (!field::IsString(j))
            return error = "expected a resource path", false;
        v = LoadAsset<T>(field::String(j), error);
        return v != nullptr;
    }
};

} // namespace engine
