/*
 * Overwrites the sticker file with a freshly made empty record and keeps that record and its path
 * in its own members; a record that another object has already loaded is left as it was.
 */
#include "shell/stickers/StickerBookDebug.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(StickerBookDebug)

void StickerBookDebug::Describe(engine::TypeBuilder<StickerBookDebug>& type)
{
    type.Operation("ClearStickerBookData", &StickerBookDebug::ClearStickerBookData);
}

bool StickerBookDebug::ClearStickerBookData()
{
    path = StickerBookData::FilePath();
    stickerBookData.emplace();
    std::string error;
    if (StickerBookData::SaveJson(path, *stickerBookData, error))
        return true;
    engine::Log::Error("Sticker file " + path + ": " + error);
    return false;
}
