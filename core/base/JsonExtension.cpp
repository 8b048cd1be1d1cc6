/*
 * Converts single numbers to and from JSON; a reader that refuses a value returns false and leaves
 * its output untouched.
 */
#include "core/base/JsonExtension.h"

nlohmann::json JsonExtension::WriteFloat(float value)
{
    return static_cast<double>(value);
}

bool JsonExtension::ReadFloat(const nlohmann::json& j, float& out)
{
    if (!j.is_number())
        return false;
    out = j.get<float>();
    return true;
}

bool JsonExtension::ReadLong(const nlohmann::json& j, std::int64_t& out)
{
    // Unsigned values above INT64_MAX are refused because they would turn negative as signed:
    // 9223372036854775808 is the first one rejected.
    if (j.is_number_integer() && !(j.is_number_unsigned() && j.get<std::uint64_t>() > INT64_MAX))
    {
        out = j.get<std::int64_t>();
        return true;
    }
    return false;
}
