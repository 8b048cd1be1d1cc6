/*
 * Opens the sticker book only after finding it in the build's scene list. Without that check the
 * scene manager would take the request, fail it and reload the current level instead of leaving it
 * untouched.
 */
#include "core/scenes/SceneLoadStickerBookLevel.h"

#include "core/scenes/GameManager.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(SceneLoadStickerBookLevel)

void SceneLoadStickerBookLevel::Describe(engine::TypeBuilder<SceneLoadStickerBookLevel>& type)
{
    type.Field("pageIndex", &SceneLoadStickerBookLevel::pageIndex).Operation("Load", &SceneLoadStickerBookLevel::Load);
}

void SceneLoadStickerBookLevel::Load()
{
    const engine::SceneLoader* loader = engine::SceneLoader::CurrentOrNull();
    if (!loader || loader->BuildList().IndexOf(STICKER_BOOK_LEVEL) < 0)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": the scene \"" + STICKER_BOOK_LEVEL +
                                    "\" is not in this build; staying here");
        return;
    }
    // Stored before the request so that the new scene can find it; the value stays even if the
    // request is refused.
    if (GameManager* game = GameManager::Instance())
        game->currentStickerBookPageIndex = pageIndex;
    if (SceneManager* manager = SceneManager::Instance())
        manager->LoadLevelAsync(STICKER_BOOK_LEVEL, nullptr);
}
