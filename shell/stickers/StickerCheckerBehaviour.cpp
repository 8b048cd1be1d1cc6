/*
 * Builds the sticker rule from the authored type and pack number at start, or earlier on demand
 * through Checker().
 */
#include "shell/stickers/StickerCheckerBehaviour.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(StickerCheckerBehaviour)

void StickerCheckerBehaviour::Describe(engine::TypeBuilder<StickerCheckerBehaviour>& type)
{
    type.Field("stickerType", &StickerCheckerBehaviour::stickerType)
        .Field("stickerPackNo", &StickerCheckerBehaviour::stickerPackNo);
}

void StickerCheckerBehaviour::Start()
{
    // Emplace also replaces a rule that Checker() made earlier, so references obtained before
    // Start should not be kept.
    getStickerChecker.emplace(stickerType, stickerPackNo);
}

const GetStickerChecker& StickerCheckerBehaviour::Checker()
{
    if (!getStickerChecker)
        getStickerChecker.emplace(stickerType, stickerPackNo);
    return *getStickerChecker;
}
