#pragma once

#include <cstdint>
#include <span>

namespace engine
{

// The settings file's key and initialisation vector, 32 bytes each, fixed when the application is built
// (ZIMBREL_SETTINGS_KEY and ZIMBREL_SETTINGS_IV). Never log them.
class CipherKeys
{
public:
    static std::span<const std::uint8_t, 32> SettingsKey();
    static std::span<const std::uint8_t, 32> SettingsIv();
};

} // namespace engine
