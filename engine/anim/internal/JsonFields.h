#pragma once

#include "engine/assets/AssetFiles.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine
{

// Reads of the folder's JSON assets that never throw: the file itself, then typed reads of optional members,
// where a member of the wrong type is an error and a missing one keeps the default.
class JsonFields
{
public:
    // The text of an asset named with or without its ".json"; `file` ends as the path that was read.
    static bool ReadAsset(std::string& file, std::string& text, std::string& error)
    {
        std::string bare; // a miss without the suffix is no error once the suffixed name is read
        if (AssetFiles::Read(file, text, bare))
            return true;
        file += ".json";
        return AssetFiles::Read(file, text, error);
    }
    static bool Number(const nlohmann::json& j, std::string_view key, float& out, std::string& error)
    {
        const auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_number())
            return error = std::string(key) + " must be a number", false;
        out = it->get<float>();
        return true;
    }
    static bool Boolean(const nlohmann::json& j, std::string_view key, bool& out, std::string& error)
    {
        const auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_boolean())
            return error = std::string(key) + " must be true or false", false;
        out = it->get<bool>();
        return true;
    }
    static bool String(const nlohmann::json& j, std::string_view key, std::string& out, std::string& error)
    {
        const auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_string())
            return error = std::string(key) + " must be a string", false;
        out = it->get<std::string>();
        return true;
    }
    // A list member; a missing one reads as empty.
    static const nlohmann::json* List(const nlohmann::json& j, std::string_view key, std::string& error)
    {
        static const nlohmann::json empty = nlohmann::json::array();
        const auto it = j.find(key);
        if (it == j.end())
            return &empty;
        if (!it->is_array())
            return error = std::string(key) + " must be a list", nullptr;
        return &*it;
    }
};

} // namespace engine
