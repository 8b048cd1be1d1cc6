#pragma once

#include "shell/stickers/StickerType.h"

#include <string>
#include <utility>

// One owned sticker. The members, in this order, are the sticker file's record.
struct StickerData
{
    StickerType stickerType = StickerType::NONE;
    int packNo = 0;     // the group of milestones it belongs to: a pack gives one sticker a day
    std::string getDay; // the device's short date text of the day it was awarded
    bool IsNew = true;  // not yet shown in the sticker book

    StickerData() = default;
    StickerData(StickerType type, int pack, std::string day) : stickerType(type), packNo(pack), getDay(std::move(day))
    {
    }

    bool operator==(const StickerData&) const = default;
};
