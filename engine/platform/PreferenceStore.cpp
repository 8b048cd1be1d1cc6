/*
 * Keeps preferences as a JSON object in memory, loaded once by the constructor and written back
 * whole after every change. Getters read memory only and return the fallback when a key is missing
 * or has another type.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Services.h"

#include <memory>

namespace engine
{
namespace
{

struct SharedStore
{
    std::unique_ptr<PreferenceStore> store;
};

} // namespace

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path))
{
    std::string text;
    std::string error;
    // A missing file is the normal first start and is not logged.
    if (!DataFiles::Exists(_path))
        return;
    if (!DataFiles::ReadAll(_path, text, error))
    {
        Log::RuntimeError("preferences: " + error);
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        Log::RuntimeError("preferences: " + _path + " is not a JSON object; starting empty");
        return;
    }
    _values = std::move(parsed);
}

// Reopens the store when the data folder has changed. That destroys the old one, so callers should
// fetch it anew and not keep the reference.
PreferenceStore& PreferenceStore::Shared()
{
    std::unique_ptr<PreferenceStore>& shared = Services::Current().Get<SharedStore>().store;
    const std::string path = AppPaths::DataDir() + "/prefs.json";
    if (!shared || shared->Path() != path)
        shared = std::make_unique<PreferenceStore>(path);
    return *shared;
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return _values.contains(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const
{
    const auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Accepts integers only: a stored 2.5 gives the fallback, while GetFloat takes both 2.5 and 3.
int PreferenceStore::GetInt(std::string_view key, int fallback) const
{
    const auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const
{
    const auto it = _values.find(key);
    return it != _values.end() && it->is_number() ? it->get<float>() : fallback;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    // Replaces whatever the key held, including a value of another type.
    _values[std::string(key)] = std::string(value);
    return Save();
}

bool PreferenceStore::SetInt(std::string_view key, int value)
{
    _values[std::string(key)] = value;
    return Save();
}

bool PreferenceStore::SetFloat(std::string_view key, float value)
{
    _values[std::string(key)] = value;
    return Save();
}

// An absent key is no error; the file is written all the same.
bool PreferenceStore::DeleteKey(std::string_view key)
{
    _values.erase(std::string(key));
    return Save();
}

// On failure the change stays in memory, and the next successful save includes it.
bool PreferenceStore::Save()
{
    std::string error;
    if (DataFiles::WriteAll(_path, _values.dump(), error))
        return true;
    Log::RuntimeError("preferences not saved: " + error);
    return false;
}

} // namespace engine
