#include "shell/stickers/StickerBookDataManager.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(StickerBookDataManager)

void StickerBookDataManager::Describe(engine::TypeBuilder<StickerBookDataManager>& type)
{
    type.Field("messageController", &StickerBookDataManager::messageController);
}

void StickerBookDataManager::Awake()
{
    if (!CheckInstance())
        return;
    path = StickerBookData::FilePath();
    std::string error;
    if (!StickerBookData::LoadJson(path, stickerBookData, error))
    {
        // The damaged file stays as it is until an award replaces it: it may still be read by hand.
        engine::Log::Error("Sticker file " + path + ": " + error + "; starting with no stickers");
        stickerBookData.reset();
    }
    if (GetStickerMessageController* controller = messageController.Get())
        controller->Setup();
}

StickerBookData& StickerBookDataManager::GetStickerBookData()
{
    if (!stickerBookData)
        stickerBookData.emplace();
    return *stickerBookData;
}

void StickerBookDataManager::SetStickerData(const StickerData& data, std::function<void()> onCompleteMessageAnim)
{
    GetStickerBookData().hasStickersDataList.push_back(data);
    GetStickerMessageController* controller = messageController.Get();
    if (controller)
        controller->ShowMessage(std::move(onCompleteMessageAnim));
    std::string error;
    if (!StickerBookData::SaveJson(path, GetStickerBookData(), error))
        engine::Log::Error("Sticker file " + path + ": " + error);
    // Without a message the award is complete at once; the caller (a movie button) goes on.
    if (!controller && onCompleteMessageAnim)
        onCompleteMessageAnim();
}
