#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

// Number conversions for records mapped to JSON by hand: a float is written as a double, a JSON real or whole
// number is accepted for a float, and a JSON whole number for a 64-bit integer. False when the value does not fit.
class JsonExtension
{
public:
    static nlohmann::json WriteFloat(float value);
    static bool ReadFloat(const nlohmann::json& j, float& out);
    static bool ReadLong(const nlohmann::json& j, std::int64_t& out);
};
