/*
 * Loads typed assets by resource path and shares each one through a single cache. A load takes the
 * store's lock, looks up its key, and on a miss finds the file by trying the kind's suffixes in
 * each source, then decodes it and stores the result. Assets that name others load them through
 * the same route on the same thread, which is why the lock is recursive and the keys in progress
 * are tracked. Folder loads list the files, turn their names back into resource paths and pass
 * those through the single loads. Errors gain the file name on their way out.
 */
#include "engine/assets/AssetStore.h"

#include "JsonText.h"
#include "PlainFieldContext.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Curve.h"
#include "engine/assets/ImageFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/ShapeSprite.h"
#include "engine/assets/SoundFile.h"
#include "engine/assets/SoundSynth.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Rect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>

namespace engine
{
namespace
{

using nlohmann::json;

// Part of the cache key, so one path can be held as several kinds at once, such as a picture
// loaded both as a sprite and as a texture.
enum class Kind
{
    Sprite,
    Texture,
    Clip,
    Curve,
    Template,
    Text,
    Sheet,
    Json // a type of a higher library, told apart by its extension
};

struct SpriteSheet
{
    std::vector<std::shared_ptr<Sprite>> sprites;
};

// Ordered by kind, then path, then extension. The kind, with the extension for Json, also stands
// for the stored type, so one key must not be used for two types.
struct Key
{
    Kind kind;
    std::string path;
    std::string extension; // Kind::Json only
    auto operator<=>(const Key&) const = default;
};

struct Store
{
    // Recursive: loading a template or a sheet loads the assets it names.
    std::recursive_mutex mutex;
    // The type is erased here and restored by the cast in Cached. A shared_ptr<void> still
    // destroys its object through the original type's deleter.
    std::map<Key, std::shared_ptr<void>> cache;
    // Keys whose load has begun but not finished, guarded by the same mutex.
    std::set<Key> loading;
};

Store& TheStore()
{
    static Store store;
    return store;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test must come first: for a shorter text the subtraction would wrap and substr
    // would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Suffixes in order of preference. The leading "" lets a path that already carries its suffix
// match as it stands, while "Piano/key" goes on to "Piano/key.png" and so on. The arrays are
// static, so the returned span stays valid.
std::span<const std::string_view> Extensions(Kind kind)
{
    static constexpr std::array<std::string_view, 5> images{"", ".png", ".jpg", ".jpeg", ".sprite.json"};
    static constexpr std::array<std::string_view, 4> clips{"", ".wav", ".ogg", ".clip.json"};
    static constexpr std::array<std::string_view, 3> curves{"", ".curve.json", ".json"};
    static constexpr std::array<std::string_view, 2> templates{"", ".json"};
    static constexpr std::array<std::string_view, 6> texts{"", ".txt", ".json", ".asset", ".csv", ".bytes"};
    // No "" here: a sheet is named without its suffix, so a plain file of the same name is not
    // taken for one.
    static constexpr std::array<std::string_view, 1> sheets{".sheet.json"};
    switch (kind)
    {
    case Kind::Sprite:
    case Kind::Texture:
        return images;
    case Kind::Clip:
        return clips;
    case Kind::Curve:
        return curves;
    case Kind::Template:
        return templates;
    case Kind::Text:
        return texts;
    case Kind::Sheet:
        return sheets;
    // LoadJson brings its own suffixes, so this kind has none here.
    case Kind::Json:
        break;
    }
    return {};
}

// What a file under a folder holds, judged by its name, for LoadAll.
bool Holds(std::string_view file, Kind kind, std::string& resource)
{
    // These suffixes also end in ".json" but belong to other kinds, so they are kept out of
    // templates and texts.
    static constexpr std::array<std::string_view, 4> special{".sprite.json", ".clip.json", ".curve.json",
                                                             ".sheet.json"};
    // Returns true so that it can close a condition: the resource name is written only when the
    // suffix matched.
    const auto strip = [&](std::string_view ext)
    {
        resource = std::string(file.substr(0, file.size() - ext.size()));
        return true;
    };
    // "UI/Menu.json" is plain, "UI/Beep.clip.json" is not.
    const bool plainJson = EndsWith(file, ".json") &&
                           std::none_of(special.begin(), special.end(), [&](auto s) { return EndsWith(file, s); });
    switch (kind)
    {
    case Kind::Sprite:
    case Kind::Texture:
        for (std::string_view ext : {".png", ".jpg", ".jpeg", ".sprite.json"})
            if (EndsWith(file, ext))
                return strip(ext);
        return false;
    case Kind::Clip:
        for (std::string_view ext : {".wav", ".ogg", ".clip.json"})
            if (EndsWith(file, ext))
                return strip(ext);
        return false;
    case Kind::Curve:
        return EndsWith(file, ".curve.json") && strip(".curve.json");
    case Kind::Template:
        return plainJson && strip(".json");
    case Kind::Text:
        for (std::string_view ext : {".txt", ".asset", ".csv", ".bytes"})
            if (EndsWith(file, ext))
                return strip(ext);
        // The same plain JSON file also counts as a template; the name alone cannot tell the two
        // apart, so the caller's kind decides.
        return plainJson && strip(".json");
    case Kind::Sheet:
        return EndsWith(file, ".sheet.json") && strip(".sheet.json");
    case Kind::Json:
        break;
    }
    return false;
}

// The file is the full path with its suffix. Loaders use it to choose a decoder and to prefix
// errors.
struct Found
{
    std::string file;
    std::string bytes;
};

// Source by source, then extension by extension: the first source that has the asset in any form wins.
// Without `found` it only tells whether there is one.
bool Find(std::string_view path, std::span<const std::string_view> extensions, Found* found, std::string& error)
{
    if (!AssetFiles::IsSafePath(path))
        return error = "resource path '" + std::string(path) + "' leaves the asset roots", false;
    for (const auto& source : AssetFiles::Sources())
        for (std::string_view ext : extensions)
        {
            std::string file = std::string(path) + std::string(ext);
            if (!source->Exists(file))
                continue;
            if (!found)
                return true;
            found->file = std::move(file);
            // The result is final: a failed read does not fall through to another suffix or
            // source.
            return source->Read(found->file, found->bytes, error);
        }
    return error = "no asset " + std::string(path), false;
}

bool Find(std::string_view path, Kind kind, Found& found, std::string& error)
{
    return Find(path, Extensions(kind), &found, error);
}

bool Exists(std::string_view path, Kind kind)
{
    std::string ignored;
    // An empty path means the whole tree to a folder load, so it does not count as a single asset.
    return !path.empty() && Find(path, Extensions(kind), nullptr, ignored);
}

bool ParseJson(const Found& found, json& out, std::string& error)
{
    if (JsonText::Parse(found.bytes, out, error))
        return true;
    // Puts the file name before the parser's message, so callers must not add it again.
    error.insert(0, found.file + ": ");
    return false;
}

// The cache and the guard against an asset that (through others) names itself.
template <typename T>
std::shared_ptr<T> Cached(Key key, std::string_view path, std::string& error,
                          const std::function<std::shared_ptr<T>(std::string&)>& load)
{
    Store& store = TheStore();
    // Held through the whole load, so a second thread asking for the same asset waits and then
    // finds it in the cache instead of loading it twice.
    std::lock_guard lock(store.mutex);
    if (const auto it = store.cache.find(key); it != store.cache.end())
        return std::static_pointer_cast<T>(it->second);
    // The lock is held during loads, so a key already present here was put there by an outer call
    // on this thread. If template A names B and B names A, the second request for A fails here
    // instead of recursing without end.
    if (!store.loading.insert(key).second)
        return error = "asset " + std::string(path) + " refers to itself", nullptr;
    std::shared_ptr<T> asset = load(error);
    // Must happen on failure too, or later requests for this path would be reported as referring
    // to themselves.
    store.loading.erase(key);
    // A failure is not cached, so the next request tries the file again.
    if (asset)
        store.cache[key] = asset;
    return asset;
}

template <typename T>
std::shared_ptr<T> Cached(Kind kind, std::string_view path, std::string& error,
                          const std::function<std::shared_ptr<T>(std::string&)>& load)
{
    return Cached<T>(Key{kind, std::string(path), {}}, path, error, load);
}

// A sprite's rectangle must lie on its texture: the renderer reads the pixels it names.
bool CheckSprite(const Sprite& sprite, std::string& error)
{
    const Rect& r = sprite.rect;
    const auto width = static_cast<float>(sprite.texture->Width());
    const auto height = static_cast<float>(sprite.texture->Height());
    // On a texture 64 wide, x 48 with width 16 reaches 64 and passes; width 17 reaches 65 and
    // fails. The test is written as a negated "all hold" so that a NaN, for which comparisons are
    // false, is refused too.
    if (!(r.width > 0.0f && r.height > 0.0f && r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= width &&
          r.y + r.height <= height))
        return error = "sprite " + sprite.name + ": rect lies outside its texture", false;
    // Negated for the same reason: zero, negative numbers and NaN all fail.
    if (!(sprite.pixelsPerUnit > 0.0f))
        return error = "sprite " + sprite.name + ": pixelsPerUnit must be positive", false;
    return true;
}

// Handles two forms: a shape, which draws a texture of its own, and a cut-out, which takes a
// rectangle of another texture asset. If both members are present, the shape wins.
std::shared_ptr<Sprite> SpriteFromDefinition(std::string_view path, const Found& found, std::string& error)
{
    json j;
    if (!ParseJson(found, j, error))
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    const std::string name = AssetStore::BaseName(path);
    if (j.is_object() && j.contains("shape"))
    {
        if (!ShapeSprite::Build(j, name, *sprite, error))
            return error = found.file + ": " + error, nullptr;
        std::lock_guard lock(TheStore().mutex);
        // Files the drawn texture under the same path, so a later texture load returns this one
        // instead of drawing again. An entry already there is kept.
        TheStore().cache.emplace(Key{Kind::Texture, std::string(path), {}}, sprite->texture);
        return sprite;
    }
    if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string())
        return error = found.file + ": a sprite needs a shape or a texture", nullptr;
    // A definition whose texture resolves back to itself ends in an error: the texture load finds
    // this file again and asks for the sprite, whose key is still in the loading set.
    sprite->texture = LoadAsset<Texture>(j["texture"].get<std::string>(), error);
    if (!sprite->texture)
        return error = found.file + ": " + error, nullptr;
    sprite->name = name;
    // Starts as the whole texture, in pixels, before the definition's own members are read.
    sprite->rect =
        Rect{0, 0, static_cast<float>(sprite->texture->Width()), static_cast<float>(sprite->texture->Height())};
    PlainFieldContext context(found.file);
    // CheckSprite must come last, since it judges the values the members have just set. The chain
    // stops at the first failure, so its message is the one reported.
    if (!context.Member(j, "rect", sprite->rect, error) || !context.Member(j, "pivot", sprite->pivot, error) ||
        !context.Member(j, "pixelsPerUnit", sprite->pixelsPerUnit, error) || !CheckSprite(*sprite, error))
        return error = found.file + ": " + error, nullptr;
    return sprite;
}

// Loads the sheet as one unit: its sprites share a single texture, and one bad entry fails the
// whole sheet.
std::shared_ptr<SpriteSheet> LoadSheet(std::string_view path, std::string& error)
{
    return Cached<SpriteSheet>(
        Kind::Sheet, path, error,
        [&](std::string& e) -> std::shared_ptr<SpriteSheet>
        {
            Found found;
            json j;
            if (!Find(path, Kind::Sheet, found, e) || !ParseJson(found, j, e))
                return nullptr;
            if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string() || !j.contains("sprites") ||
                !j["sprites"].is_array())
                return e = found.file + ": a sheet needs a texture and sprites", nullptr;
            auto texture = LoadAsset<Texture>(j["texture"].get<std::string>(), e);
            if (!texture)
                return e = found.file + ": " + e, nullptr;
            auto sheet = std::make_shared<SpriteSheet>();
            PlainFieldContext context(found.file);
            for (const json& entry : j["sprites"])
            {
                auto sprite = std::make_shared<Sprite>();
                sprite->texture = texture;
                // Entries are added in order and the first bad one returns, so the number of
                // sprites so far is the index of the entry at fault.
                if (!entry.is_object() || !context.Member(entry, "name", sprite->name, e) ||
                    !context.Member(entry, "rect", sprite->rect, e) ||
                    !context.Member(entry, "pivot", sprite->pivot, e) ||
                    !context.Member(entry, "pixelsPerUnit", sprite->pixelsPerUnit, e) || !CheckSprite(*sprite, e))
                    return e = found.file + ": sprites[" + std::to_string(sheet->sprites.size()) + "]: " + e, nullptr;
                sheet->sprites.push_back(std::move(sprite));
            }
            return sheet;
        });
}

// Loads what `Holds` finds under a folder, sorted by path, each resource once.
template <typename T>
std::vector<std::shared_ptr<T>> LoadFolder(std::string_view path, Kind kind)
{
    std::vector<std::shared_ptr<T>> out;
    std::set<std::string> seen;
    for (const std::string& file : AssetFiles::List(path))
    {
        std::string resource;
        // "UI/key.png" and "UI/key.sprite.json" both give "UI/key", which is loaded once. Which of
        // the two files is used is settled by the order in Extensions, not by the order of this
        // list.
        if (!Holds(file, kind, resource) || !seen.insert(resource).second)
            continue;
        std::string error;
        // A resource that fails is logged and left out, and the others still load.
        if (auto asset = LoadAsset<T>(resource, error))
            out.push_back(std::move(asset));
        else
            Log::RuntimeError("cannot load " + resource + ": " + error);
    }
    return out;
}

template <typename T>
std::vector<std::shared_ptr<T>> LoadAllOf(std::string_view path, Kind kind)
{
    std::string error;
    // A path that names a single asset gives just that asset, even if a folder has the same name.
    // If it is there but cannot be loaded, the result is empty and the folder is not tried.
    if (Exists(path, kind))
    {
        if (auto single = LoadAsset<T>(path, error))
            return {single};
        Log::RuntimeError("cannot load " + std::string(path) + ": " + error);
        return {};
    }
    return LoadFolder<T>(path, kind);
}

} // namespace

std::string AssetStore::BaseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot after the last slash, so "Sprites/key.sprite.json" gives "key". With
    // no dot, find returns npos and the whole name is kept.
    const std::size_t dot = base.find('.');
    return std::string(base.substr(0, dot));
}

// Bypasses the cache, so each call reads and parses the file again. It searches with the text
// suffixes, so "data.txt" is preferred to "data.json" within one source and must then hold JSON.
bool AssetStore::ReadData(std::string_view path,
                          const std::function<bool(const json&, FieldContext&, std::string&)>& read, std::string& error)
{
    Found found;
    json j;
    if (!Find(path, Kind::Text, found, error) || !ParseJson(found, j, error))
        return false;
    PlainFieldContext context(found.file);
    if (!read(j, context, error))
        return error = found.file + ": " + error, false;
    return true;
}

std::shared_ptr<void> AssetStore::LoadJson(std::string_view path, std::string_view extension, const JsonParser& parse,
                                           std::string& error)
{
    // The extension is in the key because the cache holds untyped pointers: two types loaded from
    // the same path must not receive each other's object.
    return Cached<void>(Key{Kind::Json, std::string(path), std::string(extension)}, path, error,
                        [&](std::string& e) -> std::shared_ptr<void>
                        {
                            // Here the suffixed name is tried before the bare one, so a typed file
                            // wins over a file with exactly the given name in the same source.
                            const std::array<std::string_view, 2> extensions{extension, ""};
                            Found found;
                            json j;
                            if (!Find(path, extensions, &found, e) || !ParseJson(found, j, e))
                                return nullptr;
                            PlainFieldContext context(found.file);
                            auto asset = parse(j, context, e);
                            // Only the parser's own error needs the prefix; Find and ParseJson
                            // have already named the path or file in theirs.
                            if (!asset)
                                e.insert(0, found.file + ": ");
                            return asset;
                        });
}

bool AssetStore::JsonExists(std::string_view path, std::string_view extension)
{
    // Narrower than LoadJson: the bare path is not tried, so a path that already includes its
    // extension is not found here.
    const std::array<std::string_view, 1> extensions{extension};
    std::string ignored;
    return !path.empty() && Find(path, extensions, nullptr, ignored);
}

void AssetStore::LogFailure(std::string_view path, const std::string& error)
{
    Log::RuntimeError("cannot load " + std::string(path) + ": " + error);
}

std::size_t AssetStore::UnloadUnused()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::size_t released = 0;
    // An asset released may have been the last holder of another (a sprite of its texture): sweep until still.
    for (bool changed = true; changed;)
    {
        changed = false;
        // A count of one means the cache is the only holder. Say a sheet and its texture are
        // cached and otherwise unused: textures sort before sheets, so the first pass skips the
        // texture, still held by the sprites, and frees the sheet. The second frees the texture,
        // the third finds nothing, and 2 is returned.
        for (auto it = store.cache.begin(); it != store.cache.end();)
            if (it->second.use_count() == 1)
            {
                it = store.cache.erase(it);
                ++released;
                changed = true;
            }
            else
                ++it;
    }
    return released;
}

std::size_t AssetStore::LoadedCount()
{
    std::lock_guard lock(TheStore().mutex);
    // Counts keys, not objects: a drawn sprite's texture adds an entry besides the sprite's own.
    return TheStore().cache.size();
}

bool AssetStore::IsLoaded(std::string_view path)
{
    std::lock_guard lock(TheStore().mutex);
    // Any kind counts. Keys sort by kind first, so a path alone cannot be looked up directly and
    // the whole cache is scanned.
    for (const auto& [key, asset] : TheStore().cache)
        if (key.path == path)
            return true;
    return false;
}

template <>
std::shared_ptr<Texture> LoadAsset<Texture>(std::string_view path, std::string& error)
{
    return Cached<Texture>(Kind::Texture, path, error,
                           [&](std::string& e) -> std::shared_ptr<Texture>
                           {
                               Found found;
                               if (!Find(path, Kind::Texture, found, e))
                                   return nullptr;
                               if (EndsWith(found.file, ".json"))
                               {
                                   // A drawn or cut-out sprite: the texture is the sprite's own.
                                   auto sprite = LoadAsset<Sprite>(path, e);
                                   // A cut-out gives the whole texture it is cut from, not just
                                   // its rectangle. Cached then stores that same object under this
                                   // path as well, so two keys may share one texture.
                                   return sprite ? sprite->texture : nullptr;
                               }
                               auto texture = std::make_shared<Texture>();
                               texture->SetName(AssetStore::BaseName(path));
                               if (!ImageFile::Decode(found.bytes, *texture, e))
                                   return e = found.file + ": " + e, nullptr;
                               return texture;
                           });
}

template <>
std::shared_ptr<Sprite> LoadAsset<Sprite>(std::string_view path, std::string& error)
{
    return Cached<Sprite>(
        Kind::Sprite, path, error,
        [&](std::string& e) -> std::shared_ptr<Sprite>
        {
            Found found;
            if (Find(path, Kind::Sprite, found, e))
            {
                // Sprites and textures use the same suffix list, so the texture load below settles
                // on the same file. The bytes read here serve only a definition; for a picture,
                // decoding is left to the texture load so that both kinds share one cached
                // texture.
                if (EndsWith(found.file, ".json"))
                    return SpriteFromDefinition(path, found, e);
                auto sprite = std::make_shared<Sprite>();
                sprite->name = AssetStore::BaseName(path);
                sprite->texture = LoadAsset<Texture>(path, e);
                if (!sprite->texture)
                    return nullptr;
                sprite->rect = Rect{0, 0, static_cast<float>(sprite->texture->Width()),
                                    static_cast<float>(sprite->texture->Height())};
                return sprite;
            }
            // "Sheet/name": a sprite of a sheet.
            const std::size_t slash = path.rfind('/');
            // "Sprites/Piano/key" becomes the sprite "key" of the sheet "Sprites/Piano". When this
            // returns null, the error is the one Find has already set.
            if (slash == std::string_view::npos || !AssetFiles::IsSafePath(path))
                return nullptr;
            // Kept apart from the caller's error, so a missing sheet leaves the message about the
            // path that was actually asked for.
            std::string sheetError;
            const auto sheet = LoadSheet(path.substr(0, slash), sheetError);
            if (!sheet)
            {
                // A sheet that is there but bad says why; otherwise the sprite is simply missing.
                if (Exists(path.substr(0, slash), Kind::Sheet))
                    e = sheetError;
                return nullptr;
            }
            const std::string_view name = path.substr(slash + 1);
            // The first sprite with the name wins. Cached then files it under the full path too,
            // sharing the object with the sheet, so a second request skips this search.
            for (const auto& sprite : sheet->sprites)
                if (sprite->name == name)
                    return sprite;
            return e = "sheet " + std::string(path.substr(0, slash)) + " has no sprite " + std::string(name), nullptr;
        });
}

template <>
std::shared_ptr<AudioClip> LoadAsset<AudioClip>(std::string_view path, std::string& error)
{
    return Cached<AudioClip>(Kind::Clip, path, error,
                             [&](std::string& e) -> std::shared_ptr<AudioClip>
                             {
                                 Found found;
                                 if (!Find(path, Kind::Clip, found, e))
                                     return nullptr;
                                 auto clip = std::make_shared<AudioClip>();
                                 clip->name = AssetStore::BaseName(path);
                                 // A JSON clip is a description that SoundSynth renders into
                                 // samples; other files go to the sound decoder.
                                 if (EndsWith(found.file, ".json"))
                                 {
                                     json j;
                                     if (!ParseJson(found, j, e))
                                         return nullptr;
                                     if (!SoundSynth::Render(j, *clip, e))
                                         return e = found.file + ": " + e, nullptr;
                                     return clip;
                                 }
                                 if (!SoundFile::Decode(found.bytes, *clip, e))
                                     return e = found.file + ": " + e, nullptr;
                                 return clip;
                             });
}

template <>
std::shared_ptr<Curve> LoadAsset<Curve>(std::string_view path, std::string& error)
{
    return Cached<Curve>(Kind::Curve, path, error,
                         [&](std::string& e) -> std::shared_ptr<Curve>
                         {
                             Found found;
                             json j;
                             if (!Find(path, Kind::Curve, found, e) || !ParseJson(found, j, e))
                                 return nullptr;
                             auto curve = std::make_shared<Curve>();
                             if (!Curve::FromJson(j, *curve, e))
                                 return e = found.file + ": " + e, nullptr;
                             return curve;
                         });
}

template <>
std::shared_ptr<GameObject> LoadAsset<GameObject>(std::string_view path, std::string& error)
{
    return Cached<GameObject>(Kind::Template, path, error,
                              [&](std::string& e) -> std::shared_ptr<GameObject>
                              {
                                  Found found;
                                  if (!Find(path, Kind::Template, found, e))
                                      return nullptr;
                                  // ParseTemplate is given the file name itself, so no prefix is
                                  // added here as the other loaders do.
                                  return SceneFile::ParseTemplate(found.bytes, found.file, e);
                              });
}

template <>
std::shared_ptr<TextAsset> LoadAsset<TextAsset>(std::string_view path, std::string& error)
{
    return Cached<TextAsset>(Kind::Text, path, error,
                             [&](std::string& e) -> std::shared_ptr<TextAsset>
                             {
                                 Found found;
                                 if (!Find(path, Kind::Text, found, e))
                                     return nullptr;
                                 auto text = std::make_shared<TextAsset>();
                                 text->name = AssetStore::BaseName(path);
                                 // The content is kept as it was read: a JSON file loaded as text
                                 // is not parsed or checked.
                                 text->text = std::move(found.bytes);
                                 return text;
                             });
}

template <>
std::vector<std::shared_ptr<Sprite>> AssetStore::LoadAll<Sprite>(std::string_view path)
{
    std::string error;
    // A sheet comes before single pictures: if both "Piano.sheet.json" and "Piano.png" exist, the
    // sheet's sprites are returned and the picture is not.
    if (Exists(path, Kind::Sheet))
    {
        const auto sheet = LoadSheet(path, error);
        if (!sheet)
            LogFailure(path, error);
        return sheet ? sheet->sprites : std::vector<std::shared_ptr<Sprite>>{};
    }
    std::vector<std::shared_ptr<Sprite>> out = LoadAllOf<Sprite>(path, Kind::Sprite);
    // LoadAllOf has then treated the path as one sprite, loaded or not, so the sheets of a folder
    // with the same name must not be added.
    if (Exists(path, Kind::Sprite))
        return out;
    // The sheets of the folder add their sprites, in the sheets' path order after the single pictures.
    for (const std::string& file : AssetFiles::List(path))
    {
        std::string resource;
        if (!Holds(file, Kind::Sheet, resource))
            continue;
        if (const auto sheet = LoadSheet(resource, error))
            out.insert(out.end(), sheet->sprites.begin(), sheet->sprites.end());
        else
            LogFailure(resource, error);
    }
    return out;
}

template <>
std::vector<std::shared_ptr<Texture>> AssetStore::LoadAll<Texture>(std::string_view path)
{
    // The same texture can appear twice: a folder with "atlas.png" and a "key.sprite.json" cut
    // from it yields two resources that share one texture.
    return LoadAllOf<Texture>(path, Kind::Texture);
}

template <>
std::vector<std::shared_ptr<AudioClip>> AssetStore::LoadAll<AudioClip>(std::string_view path)
{
    return LoadAllOf<AudioClip>(path, Kind::Clip);
}

template <>
std::vector<std::shared_ptr<Curve>> AssetStore::LoadAll<Curve>(std::string_view path)
{
    return LoadAllOf<Curve>(path, Kind::Curve);
}

template <>
std::vector<std::shared_ptr<GameObject>> AssetStore::LoadAll<GameObject>(std::string_view path)
{
    // Plain JSON files of the folder are all tried as templates, so one holding other data is
    // logged as a failure if it does not parse as a template.
    return LoadAllOf<GameObject>(path, Kind::Template);
}

template <>
std::vector<std::shared_ptr<TextAsset>> AssetStore::LoadAll<TextAsset>(std::string_view path)
{
    return LoadAllOf<TextAsset>(path, Kind::Text);
}

void AssetStore::Clear()
{
    std::lock_guard lock(TheStore().mutex);
    // Drops just the store's own references. Assets in use live on with their holders, but a later
    // load of the same path makes a new object, separate from theirs.
    TheStore().cache.clear();
}

} // namespace engine
