#pragma once

#include "core/dialogs/ReviewInfo.h"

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
    // be read, deciphered or parsed gives the defaults with one logged error and is left as it is; a member of the
    // wrong type gives that member's default with one logged error. `broken`, when given, tells a file that was not
    // read whole apart.
    static SaveData Load(const std::string& filePath, std::string_view key, std::string_view iv,
                         bool* broken = nullptr);
    // Writes through a temporary file, so a failed write keeps the old file. False (logged) on failure.
    static bool Save(const std::string& filePath, const SaveData& savedata, std::string_view key, std::string_view iv);

    // The JSON text of the stored form: members in table order, no white space.
    static std::string ToJson(const SaveData& savedata);
    // False with the reason when the text is not a JSON object. Members the text lacks keep their zero values;
    // unknown members are skipped; a known member of the wrong type, or a number that does not fit, takes its
    // default and is named in `badMembers` (and, joined, in `error`).
    static bool FromJson(std::string_view text, SaveData& out, std::string& error,
                         std::vector<std::string>* badMembers = nullptr);

    // Byte i of the target exclusive-or byte (i mod length) of the password; an empty password gives nothing.
    static std::vector<std::uint8_t> XORCrypt(const std::vector<std::uint8_t>& target,
                                              const std::vector<std::uint8_t>& password);
};
