#pragma once

#include "shell/stickers/StickerData.h"
#include "shell/stickers/StickerType.h"

#include <functional>
#include <optional>

// The award rule of one milestone: each sticker type is awarded once, and each pack gives at most one sticker a
// calendar day (by the device's short date text).
class GetStickerChecker
{
public:
    StickerType stickerType = StickerType::NONE;
    int stickerPackNo = 0;

    GetStickerChecker() = default;
    GetStickerChecker(StickerType type, int packNo) : stickerType(type), stickerPackNo(packNo) {}

    // The new sticker, or none when the rule refuses (or the scene keeps no sticker record).
    std::optional<StickerData> GetStickerData() const;
    // Awards through the scene's data manager when the rule allows; `onCompleteMessageAnim` then runs after the
    // message. On a refusal nothing happens and the callback is not called. True when awarded.
    bool UpdateStickerBookData(std::function<void()> onCompleteMessageAnim = nullptr) const;

    // Today as the device writes a short date.
    static std::string Today();
};
