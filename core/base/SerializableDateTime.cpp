/*
 * Holds a date as a value and as text and keeps the two in step. Set derives the text from the
 * value, while a JSON read stores the text first and then parses it into the value. Text that
 * cannot be parsed leaves the earlier value in place and makes the read fail.
 */
#include "core/base/SerializableDateTime.h"

#include "engine/object/TypeBuilder.h"

#include <nlohmann/json.hpp>

namespace
{
constexpr engine::LocalDateTime ZERO_DATE{1, 1, 1, 0, 0, 0, 0};
}

SerializableDateTime::SerializableDateTime() : SerializableDateTime(ZERO_DATE) {}

SerializableDateTime::SerializableDateTime(const engine::LocalDateTime& value)
{
    Set(value);
}

void SerializableDateTime::Set(const engine::LocalDateTime& value)
{
    Value = value;
    text = ToString();
}

std::string SerializableDateTime::ToString() const
{
    return engine::DeviceClock::Format(Value, Format);
}

bool SerializableDateTime::OnAfterDeserialize()
{
    auto parsed = engine::DeviceClock::Parse(text, Format);
    if (!parsed)
        parsed = engine::DeviceClock::Parse(text, "yyyy-MM-dd");
    if (parsed)
        Value = *parsed;
    // Rewrites the text in the full format even after a failure, so a date without a time gains
    // one and rejected text gives way to the value still held.
    text = ToString();
    return parsed.has_value();
}

namespace engine
{

bool FieldCodec<SerializableDateTime>::Read(const nlohmann::json& j, SerializableDateTime& v, FieldContext&,
                                            std::string& error)
{
    if (!j.is_string())
        return error = "expected a date as text, \"yyyy-MM-dd HH:mm:ss\"", false;
    // A separate copy, because OnAfterDeserialize overwrites text and the error below has to quote
    // the original input.
    const std::string stored = j.get<std::string>();
    v.text = stored;
    if (!v.OnAfterDeserialize())
        return error = "not a date and time (yyyy-MM-dd HH:mm:ss): \"" + stored + "\"", false;
    return true;
}

} // namespace engine
