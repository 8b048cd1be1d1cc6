#include "engine/crypto/CipherKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <span>
#include <string>

namespace
{
// The value the build configuration file gives a setting.
std::string ConfiguredDefault(const std::string& name)
{
    std::ifstream in("cmake/SettingsCipher.cmake");
    const std::regex line("^set\\(" + name + "_DEFAULT \"([^\"]*)\"\\)$");
    std::smatch match;
    for (std::string text; std::getline(in, text);)
        if (std::regex_match(text, match, line))
            return match[1];
    return {};
}

std::string Text(std::span<const std::uint8_t, 32> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
} // namespace

// Every build tree that does not override them reads and writes settings files with the same two values, so a
// file written by one build is read by every other.
TEST(CipherKeys, ABuildWithoutOverridesUsesTheValuesOfTheOneConfigurationFile)
{
    const std::string key = ConfiguredDefault("ZIMBREL_SETTINGS_KEY");
    const std::string iv = ConfiguredDefault("ZIMBREL_SETTINGS_IV");
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 32u);
    ASSERT_NE(key, iv);
    if (!ZIMBREL_SETTINGS_DEFAULTED)
        GTEST_SKIP() << "this build tree overrides the settings cipher";
    EXPECT_EQ(Text(engine::CipherKeys::SettingsKey()), key);
    EXPECT_EQ(Text(engine::CipherKeys::SettingsIv()), iv);
}
