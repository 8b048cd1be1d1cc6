#pragma once

#include "core/ReviewInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings record: what the system remembers between runs. The member names are the stored format.
struct SaveData
{
    std::string savedataVersion;
    int langageSetting = 0; // a LocalizeSystem::Language value
    int changeButtonMode = 0;
    std::optional<ReviewInfo> reviewInfo;
    std::optional<std::string> lastLaunchedVersion;
    bool alreadyCallPermission = false;

    bool operator==(const SaveData&) const = default;

    // A new record: the device's language, everything else empty.
    static SaveData GetDefault();

    // Key and vector are 32 ASCII characters each. A missing file gives the defaults silently; a file that cannot
    // be read, deciphered or parsed gives the defaults with one logged error and is left as it is. `broken`, when
    // given, tells the second case apart.
    static SaveData Load(const std::string& filePath, std::string_view key, std::string_view iv,
                         bool* broken = nullptr);
    // Writes through a temporary file, so a failed write keeps the old file. False (logged) on failure.
    static bool Save(const std::string& filePath, const SaveData& savedata, std::string_view key, std::string_view iv);

    // The JSON text of the stored form: members in table order, no white space.
    static std::string ToJson(const SaveData& savedata);
    // False with the reason when the text is not a JSON object or a known member has the wrong type. Members
    // the text lacks keep their zero values; unknown members are skipped.
    static bool FromJson(std::string_view text, SaveData& out, std::string& error);

    // Byte i of the target exclusive-or byte (i mod length) of the password; an empty password gives nothing.
    static std::vector<std::uint8_t> XORCrypt(const std::vector<std::uint8_t>& target,
                                              const std::vector<std::uint8_t>& password);
};
