#pragma once
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

// A colour of four bytes, red, green, blue, alpha: the painter's pixels and paint colours are kept this way.
struct Color32
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // Each channel × 255, rounded, after clamping to 0..1.
    static Color32 FromColor(const engine::Color& color);
    engine::Color ToColor() const;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// [r, g, b, a] (or [r, g, b]) in bytes 0..255, or "#rrggbb" / "#rrggbbaa".
template <>
struct engine::FieldCodec<Color32>
{
    static constexpr const char* NAME = "byte colour";
    static bool Read(const nlohmann::json& j, Color32& v, FieldContext& c, std::string& error);
};
