#pragma once

#include "engine/object/Ref.h"
#include "shell/stickers/StickerCheckerBehaviour.h"

class AnimeMenuMain;

// On a movie button: awards its sticker when the rule allows and plays the movie once the award message has
// played; without an award the movie plays at once.
class PlayAnimChecker : public StickerCheckerBehaviour
{
    ENGINE_TYPE(PlayAnimChecker, StickerCheckerBehaviour)
public:
    int animIndex = 0;
    engine::Ref<AnimeMenuMain> animeMenuMain;

    void UpdateStickerBookData();

private:
    void PlayAnime();
};
