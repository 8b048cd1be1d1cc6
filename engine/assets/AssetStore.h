#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/FieldCodec.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The resource store: assets by resource path, loaded once and shared. A path needs no extension; each type
// tries its own (a sprite: .png, .jpg, .sprite.json, then a sprite of a sheet "Sheet/name"; a clip: .wav, .ogg,
// .clip.json; a curve: .curve.json, .json; a template: .json; a text: .txt, .json, .asset, .csv), source by
// source in mount order, so a mounted bundle overrides the built-in folder whatever the extension.
//
// The store holds one reference to every asset it has loaded; UnloadUnused drops those nobody else holds.
class AssetStore
{
public:
    // Null with the reason in `error` when the asset is missing, bad, or its path leaves the asset roots.
    template <AssetType T>
    static std::shared_ptr<T> Load(std::string_view path, std::string& error)
    {
        return LoadAsset<T>(path, error);
    }
    // As above, logging the reason.
    template <AssetType T>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        std::string error;
        std::shared_ptr<T> asset = LoadAsset<T>(path, error);
        if (!asset)
            LogFailure(path, error);
        return asset;
    }

    // A data asset: a JSON file (.json, .asset, ...) read into a described record through its field table, as
    // a scene reads a component's fields (references excepted). False with the reason, `out` untouched.
    // The caller includes TypeBuilder.h, which holds the records' codec.
    template <DescribedRecord T>
    static bool LoadData(std::string_view path, T& out, std::string& error)
    {
        T value = out;
        if (!ReadData(
                path,
                [&](const nlohmann::json& j, FieldContext& context, std::string& e)
                { return FieldCodec<T>::Read(j, value, context, e); },
                error))
            return false;
        out = std::move(value);
        return true;
    }

    // Assets of types that libraries above this one define (materials, render textures): the JSON file
    // `path + extension` (or `path` itself) read by `parse`, then cached and shared like the rest. Null with
    // the reason, naming the file, when it is missing or `parse` refuses it.
    using JsonParser =
        std::function<std::shared_ptr<void>(const nlohmann::json&, FieldContext& context, std::string& error)>;
    static std::shared_ptr<void> LoadJson(std::string_view path, std::string_view extension, const JsonParser& parse,
                                          std::string& error);
    static bool JsonExists(std::string_view path, std::string_view extension); // `path + extension` only

    // Every asset of the type under `path`: the single asset at that path, else every sprite of the sheet at
    // that path, else every file of the folder (and its subfolders) the type reads, sorted by path. Files that
    // fail are logged and left out.
    template <AssetType T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path);

    // Releases the assets that only the store still holds (and then those that only they held). Returns how
    // many were released.
    static std::size_t UnloadUnused();
    static std::size_t LoadedCount();
    static bool IsLoaded(std::string_view path);
    // Forgets every asset (tests; a change of mounted sources).
    static void Clear();

    // "Sprites/Piano/key.sprite.json" -> "key".
    static std::string BaseName(std::string_view path);

private:
    static bool ReadData(std::string_view path,
                         const std::function<bool(const nlohmann::json&, FieldContext&, std::string&)>& read,
                         std::string& error);
    static void LogFailure(std::string_view path, const std::string& error);
};

template <>
std::vector<std::shared_ptr<Sprite>> AssetStore::LoadAll<Sprite>(std::string_view path);
template <>
std::vector<std::shared_ptr<Texture>> AssetStore::LoadAll<Texture>(std::string_view path);
template <>
std::vector<std::shared_ptr<AudioClip>> AssetStore::LoadAll<AudioClip>(std::string_view path);
template <>
std::vector<std::shared_ptr<Curve>> AssetStore::LoadAll<Curve>(std::string_view path);
template <>
std::vector<std::shared_ptr<GameObject>> AssetStore::LoadAll<GameObject>(std::string_view path);
template <>
std::vector<std::shared_ptr<TextAsset>> AssetStore::LoadAll<TextAsset>(std::string_view path);

} // namespace engine
