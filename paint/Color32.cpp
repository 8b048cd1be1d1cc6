/*
 * Converts paint colours between bytes and floats and reads them from JSON. Strings go through the
 * engine's colour codec and FromColor, arrays are read as bytes directly. The output is assigned
 * after the whole value has been accepted, so a failed read leaves it as it was.
 */
#include "paint/Color32.h"

#include "engine/object/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
std::uint8_t ToByte(float channel)
{
    // Rounding lets a byte that went through ToColor come back unchanged; 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Color32 Color32::FromColor(const engine::Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

engine::Color Color32::ToColor() const
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool engine::FieldCodec<Color32>::Read(const nlohmann::json& j, Color32& v, FieldContext& c, std::string& error)
{
    if (j.is_string())
    {
        Color color;
        if (!FieldCodec<Color>::Read(j, color, c, error))
            return false;
        v = Color32::FromColor(color);
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return error = "expected [r, g, b, a] in bytes 0 to 255", false;
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < j.size(); ++i)
    {
        // The type is tested before the value is fetched, and a decimal such as 1.0 is refused
        // too.
        if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 255)
            return error = "channel " + std::to_string(i) + " is not a byte 0 to 255", false;
        bytes[i] = static_cast<std::uint8_t>(j[i].get<long long>());
    }
    v = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}
