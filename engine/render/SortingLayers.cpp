/*
 * Holds one process-wide table of layer names, where a name's position is its sorting index.
 * Lookups load the file on first use, and both loading and direct assignment go through SetNames,
 * which keeps the default layer present.
 */
#include "engine/render/SortingLayers.h"

#include "engine/assets/AssetFiles.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>

namespace engine
{
namespace
{

struct Table
{
    bool loaded = false;
    std::vector<std::string> names{SortingLayers::DEFAULT};
    std::set<std::string, std::less<>> warned;
};

Table& T()
{
    static Table table;
    return table;
}

void EnsureLoaded()
{
    if (!T().loaded)
        SortingLayers::Load();
}

} // namespace

int SortingLayers::IndexOf(std::string_view name)
{
    EnsureLoaded();
    const auto& names = T().names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
    {
        // The insert succeeds only the first time a name is seen, which keeps a lookup repeated
        // every frame from flooding the log.
        if (T().warned.insert(std::string(name)).second)
            Log::RuntimeWarning("sorting layer '" + std::string(name) + "' is not in " + FILE + "; drawn as Default");
        it = std::find(names.begin(), names.end(), DEFAULT);
    }
    return static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::Names()
{
    EnsureLoaded();
    return T().names;
}

void SortingLayers::SetNames(std::vector<std::string> names)
{
    // IndexOf relies on this for its fallback. {"Back", "Front"} becomes Default 0, Back 1, Front
    // 2; a default already listed keeps its place.
    if (std::find(names.begin(), names.end(), DEFAULT) == names.end())
        names.insert(names.begin(), DEFAULT);
    T().names = std::move(names);
    T().loaded = true;
    T().warned.clear();
}

void SortingLayers::Load()
{
    std::string bytes;
    std::string error;
    std::vector<std::string> names;
    if (!AssetFiles::Read(FILE, bytes, error))
        Log::RuntimeError(std::string(FILE) + ": " + error);
    else
    {
        // With exceptions off, malformed text gives a discarded value, which fails the is_object
        // test below.
        const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
        const bool valid =
            j.is_object() && j.contains("layers") && j["layers"].is_array() &&
            std::all_of(j["layers"].begin(), j["layers"].end(), [](const auto& e) { return e.is_string(); });
        if (!valid)
            Log::RuntimeError(std::string(FILE) + ": expected {\"layers\": [names...]}");
        else
            for (const auto& e : j["layers"])
                names.push_back(e.get<std::string>());
    }
    // Also reached after a failure, with an empty list: the table is then marked loaded, so the
    // file is not read again on each lookup.
    SetNames(std::move(names));
}

void SortingLayers::Unload()
{
    T() = Table{};
}

} // namespace engine
