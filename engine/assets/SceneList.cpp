/*
 * Reads the ordered list of scene names and answers lookups by index or name, where a scene's
 * index is its position in the list. Parsing fills a local list and stores it only when every name
 * has passed, so a failure leaves the list empty.
 */
#include "engine/assets/SceneList.h"

#include "engine/assets/AssetFiles.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine
{

bool SceneList::Load(std::string& error)
{
    _entries.clear();
    std::string bytes;
    if (!AssetFiles::Read(FILE, bytes, error))
        return error = std::string(FILE) + ": " + error, false;
    return Parse(bytes, error);
}

bool SceneList::Parse(std::string_view bytes, std::string& error)
{
    _entries.clear();
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return error = std::string(FILE) + ": expected {\"scenes\": [names]}", false;
    std::set<std::string> seen;
    std::vector<Entry> entries;
    for (const auto& name : j["scenes"])
    {
        // The name becomes part of a file path in PathOf, so it must pass the path check first.
        if (!name.is_string() || !AssetFiles::IsSafePath(name.get<std::string>()))
            return error = std::string(FILE) + ": bad scene name " + name.dump(), false;
        // A repeated name fails the whole list, which keeps each name tied to one index.
        if (!seen.insert(name.get<std::string>()).second)
            return error = std::string(FILE) + ": scene " + name.get<std::string>() + " is listed twice", false;
        entries.push_back({name.get<std::string>(), PathOf(name.get<std::string>())});
    }
    _entries = std::move(entries);
    return true;
}

const SceneList::Entry* SceneList::At(int index) const
{
    // An index outside the list, negative included, gives null, so callers must check the result.
    return index >= 0 && index < Count() ? &_entries[static_cast<std::size_t>(index)] : nullptr;
}

int SceneList::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::string SceneList::PathOf(std::string_view name)
{
    return "Scenes/" + std::string(name) + ".json";
}

} // namespace engine
