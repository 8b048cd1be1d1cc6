#pragma once

#include "engine/object/Behaviour.h"
#include "shell/stickers/StickerBookData.h"

#include <optional>
#include <string>

// A developer button's way to empty the sticker file.
class StickerBookDebug : public engine::Behaviour
{
    ENGINE_TYPE(StickerBookDebug, engine::Behaviour)
public:
    std::string path;
    std::optional<StickerBookData> stickerBookData;

    // Replaces the file's content with a record of no stickers. False (logged) when the write fails.
    bool ClearStickerBookData();
};
