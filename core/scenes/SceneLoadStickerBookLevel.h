#pragma once

#include "engine/object/Behaviour.h"

// A button's way to the sticker book, opening it at a given page.
class SceneLoadStickerBookLevel : public engine::Behaviour
{
    ENGINE_TYPE(SceneLoadStickerBookLevel, engine::Behaviour)
public:
    static constexpr const char* STICKER_BOOK_LEVEL = "StickerBook";

    int pageIndex = 0;

    // A build without the sticker book says so (a warning) at each press and stays where it is.
    void Load();
};
