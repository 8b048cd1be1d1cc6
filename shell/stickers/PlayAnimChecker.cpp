/*
 * A press leads to the movie by one of two routes: through the callback of the award message, or
 * directly when no sticker is given.
 */
#include "shell/stickers/PlayAnimChecker.h"

#include "engine/object/TypeBuilder.h"
#include "shell/movies/AnimeMenuMain.h"

ENGINE_DEFINE_TYPE(PlayAnimChecker)

void PlayAnimChecker::Describe(engine::TypeBuilder<PlayAnimChecker>& type)
{
    type.Field("animIndex", &PlayAnimChecker::animIndex)
        .Field("animeMenuMain", &PlayAnimChecker::animeMenuMain)
        .Operation("UpdateStickerBookData", &PlayAnimChecker::UpdateStickerBookData);
}

void PlayAnimChecker::UpdateStickerBookData()
{
    // The message may outlive the menu (a scene change while it plays): the movie then stays unplayed.
    const engine::Ref<PlayAnimChecker> self(this);
    // The callback holds a Ref instead of a bare this, so it can find out that the checker is gone
    // before using it.
    const auto playWhenShown = [self]
    {
        if (PlayAnimChecker* checker = self.Get())
            checker->PlayAnime();
    };
    // A refusal never calls the callback, so the movie must be started here; after an award it
    // must not be, or it would play twice.
    if (!Checker().UpdateStickerBookData(playWhenShown))
        PlayAnime();
}

void PlayAnimChecker::PlayAnime()
{
    if (AnimeMenuMain* menu = animeMenuMain.Get())
        menu->Play(animIndex);
}
