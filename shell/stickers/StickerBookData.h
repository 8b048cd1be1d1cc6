#pragma once

#include "shell/stickers/StickerData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sticker file's root record: every owned sticker in award order. The file is compact JSON in UTF-8 behind a
// byte-order mark, rewritten whole at every change.
struct StickerBookData
{
    static constexpr std::string_view FILE_NAME = "stickerachivementdata.json";
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

    std::vector<StickerData> hasStickersDataList;

    bool operator==(const StickerBookData&) const = default;

    // The data folder's sticker file.
    static std::string FilePath();

    // The first owned record of the type, or null.
    StickerData* Find(StickerType type);

    // Writes through a temporary file, so a failed write keeps the old file. False with the reason on failure.
    static bool SaveJson(const std::string& path, const StickerBookData& data, std::string& error);
    // True with none when there is no file; false with the reason when the file cannot be read or parsed, and
    // `data` is then left as it was. A record that cannot be read is skipped with one logged warning. A file not
    // read whole is kept aside when it is next saved.
    static bool LoadJson(const std::string& path, std::optional<StickerBookData>& data, std::string& error);

    static bool WriteFile(const std::string& path, std::string_view bytes, std::string& error);
    static bool ReadFile(const std::string& path, std::string& bytes, std::string& error);

    // The stored text without the byte-order mark: members in record order, no white space.
    static std::string ToJson(const StickerBookData& data);
    // Accepts the text with or without the byte-order mark. Members the text lacks keep their defaults and
    // unknown members are skipped; a record with a member of the wrong type is skipped, one problem in `skipped`
    // for each, and the rest are kept.
    static bool FromJson(std::string_view text, StickerBookData& data, std::string& error,
                         std::vector<std::string>* skipped = nullptr);
};
