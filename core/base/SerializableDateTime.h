#pragma once
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/platform/DeviceClock.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// A date and time that scene data stores as text.
class SerializableDateTime
{
public:
    static constexpr const char* Format = "yyyy-MM-dd HH:mm:ss";

    SerializableDateTime();                                   // the zero date, 0001-01-01 00:00:00
    SerializableDateTime(const engine::LocalDateTime& value); // NOLINT: converts like the date it holds

    void Set(const engine::LocalDateTime& value);
    std::string ToString() const;

    void OnBeforeSerialize() {}
    // Takes `text` as the value when it reads as a date and time; true when it did.
    bool OnAfterDeserialize();

    engine::LocalDateTime Value;
    std::string text;
};

namespace engine
{

// A date field is its text, "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd".
template <>
struct FieldCodec<SerializableDateTime>
{
    static constexpr const char* NAME = "date and time";
    static bool Read(const nlohmann::json& j, SerializableDateTime& v, FieldContext& context, std::string& error);
};

} // namespace engine
