/*
 * Wraps the JSON library's type tests, conversions and lookups in plain functions, so that codecs
 * can work with values they only know by forward declaration. The Is functions test a value's
 * kind, the getters convert it, and the Read functions do both, reporting a mismatch through error
 * instead of an exception.
 */
#include "engine/object/FieldReader.h"

#include <nlohmann/json.hpp>

namespace engine::field
{

bool IsNull(const nlohmann::json& j)
{
    return j.is_null();
}
bool IsBool(const nlohmann::json& j)
{
    return j.is_boolean();
}
bool IsInteger(const nlohmann::json& j)
{
    return j.is_number_integer();
}
bool IsNumber(const nlohmann::json& j)
{
    return j.is_number();
}
bool IsString(const nlohmann::json& j)
{
    return j.is_string();
}
bool IsArray(const nlohmann::json& j)
{
    return j.is_array();
}
bool IsObject(const nlohmann::json& j)
{
    return j.is_object();
}

// This and the getters below let the library throw when the value cannot be converted, so test the
// kind first.
bool Bool(const nlohmann::json& j)
{
    return j.get<bool>();
}
long long Integer(const nlohmann::json& j)
{
    return j.get<long long>();
}
float Float(const nlohmann::json& j)
{
    return j.get<float>();
}
double Double(const nlohmann::json& j)
{
    return j.get<double>();
}
std::string String(const nlohmann::json& j)
{
    return j.get<std::string>();
}

// The library counts null as 0 and a plain value as 1, so a nonzero size does not prove an array.
std::size_t Size(const nlohmann::json& j)
{
    return j.size();
}
// The index must be below Size(j); the library does not grow a const array.
const nlohmann::json& At(const nlohmann::json& j, std::size_t index)
{
    return j[index];
}

// The pointer refers into j and is valid only while j lives unchanged.
const nlohmann::json* Find(const nlohmann::json& j, std::string_view key)
{
    if (!j.is_object())
        return nullptr;
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::vector<std::string> Keys(const nlohmann::json& j)
{
    std::vector<std::string> keys;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            keys.push_back(it.key());
    return keys;
}

// Integers are accepted as well: 0 is false and 2 is true, but 1.0 is an error.
bool ReadBool(const nlohmann::json& j, bool& v, std::string& error)
{
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer())
        v = j.get<long long>() != 0;
    else
        return error = "expected true or false", false;
    return true;
}

bool ReadInteger(const nlohmann::json& j, long long& v, std::string& error)
{
    if (j.is_number_integer())
        v = j.get<long long>();
    else if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<long long>(j.get<double>())))
        v = static_cast<long long>(j.get<double>());
    else
        return error = "expected an integer", false;
    return true;
}

bool ReadString(const nlohmann::json& j, std::string& v, std::string& error)
{
    if (!j.is_string())
        return error = "expected a string", false;
    v = j.get<std::string>();
    return true;
}

} // namespace engine::field
