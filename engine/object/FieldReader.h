#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The questions field codecs ask of a value of scene data. Out of line, so that a class's description does
// not compile the JSON library: only FieldReader.cpp and the loaders include it.
namespace engine::field
{

bool IsNull(const nlohmann::json& j);
bool IsBool(const nlohmann::json& j);
bool IsInteger(const nlohmann::json& j); // signed or unsigned
bool IsNumber(const nlohmann::json& j);
bool IsString(const nlohmann::json& j);
bool IsArray(const nlohmann::json& j);
bool IsObject(const nlohmann::json& j);

bool Bool(const nlohmann::json& j);
long long Integer(const nlohmann::json& j);
float Float(const nlohmann::json& j);
double Double(const nlohmann::json& j);
std::string String(const nlohmann::json& j);

// Array and object members; Size counts either.
std::size_t Size(const nlohmann::json& j);
const nlohmann::json& At(const nlohmann::json& j, std::size_t index);
const nlohmann::json* Find(const nlohmann::json& j, std::string_view key); // null when absent or not an object
std::vector<std::string> Keys(const nlohmann::json& j);                    // an object's keys, in its order

// The shared readers of the codecs in FieldCodec.h; each returns false with the reason in `error`.
bool ReadBool(const nlohmann::json& j, bool& v, std::string& error);
bool ReadInteger(const nlohmann::json& j, long long& v, std::string& error);
bool ReadString(const nlohmann::json& j, std::string& v, std::string& error);

} // namespace engine::field

namespace engine::codec_detail
{
// "[i]: error". Out of line: GCC 12 at -O3 misreads the inlined concatenation as an overlapping copy.
std::string AtIndex(std::size_t index, const std::string& error);
} // namespace engine::codec_detail
