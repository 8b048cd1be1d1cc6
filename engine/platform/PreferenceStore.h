#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine
{

// Small key-value settings of the device kept in one JSON file; every change is written at once.
class PreferenceStore
{
public:
    // Loads the file; a missing one is empty, a damaged one is empty with a logged error.
    explicit PreferenceStore(std::string path);

    // The store of the data folder ("prefs.json"), reloaded when the data folder changes; look it up for each
    // use rather than keeping the reference.
    static PreferenceStore& Shared();

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    // False (with a logged error) when the file could not be written; the value is kept for this run.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);

    const std::string& Path() const { return _path; }

private:
    bool Save();

    std::string _path;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

} // namespace engine
