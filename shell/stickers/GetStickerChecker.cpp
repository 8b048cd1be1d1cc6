/*
 * Decides whether a milestone may give its sticker by scanning the owned records, then hands a new
 * record to the scene's data manager. The decision itself changes nothing, so it can also be asked
 * without awarding.
 */
#include "shell/stickers/GetStickerChecker.h"

#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceServices.h"
#include "shell/stickers/StickerBookDataManager.h"

std::string GetStickerChecker::Today()
{
    return engine::DeviceServices::Current().ShortDateText(engine::DeviceClock::Today());
}

std::optional<StickerData> GetStickerChecker::GetStickerData() const
{
    StickerBookDataManager* manager = StickerBookDataManager::Instance();
    if (!manager)
        return std::nullopt;
    const std::string today = Today();
    for (const StickerData& owned : manager->GetStickerBookData().hasStickersDataList)
    {
        // If pack 2 already gave a sticker today, another type from pack 2 is refused until the
        // date text changes, while pack 3 is still free.
        if (owned.packNo == stickerPackNo && owned.getDay == today)
            return std::nullopt;
        if (owned.stickerType == stickerType)
            return std::nullopt;
    }
    return StickerData(stickerType, stickerPackNo, today);
}

bool GetStickerChecker::UpdateStickerBookData(std::function<void()> onCompleteMessageAnim) const
{
    std::optional<StickerData> data = GetStickerData();
    if (!data)
        return false;
    // The instance needs no null test here: GetStickerData returns none when there is no manager.
    StickerBookDataManager::Instance()->SetStickerData(*data, std::move(onCompleteMessageAnim));
    return true;
}
