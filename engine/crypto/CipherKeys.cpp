/*
 * Exposes two build-time byte arrays as fixed-size spans; they view static constants, so they stay
 * valid for the whole run.
 */
#include "engine/crypto/CipherKeys.h"

#include "CipherKeysConfig.h"

#include <array>

namespace engine
{

namespace
{
constexpr std::array<std::uint8_t, 32> KEY = {ZIMBREL_SETTINGS_KEY_BYTES};
constexpr std::array<std::uint8_t, 32> IV = {ZIMBREL_SETTINGS_IV_BYTES};
} // namespace

std::span<const std::uint8_t, 32> CipherKeys::SettingsKey()
{
    return KEY;
}

std::span<const std::uint8_t, 32> CipherKeys::SettingsIv()
{
    return IV;
}

} // namespace engine
