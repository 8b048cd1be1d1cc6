/*
 * Turns a press into a load request by name without a callback, so a refusal during another load
 * passes silently here.
 */
#include "core/scenes/SceneLoadLevel.h"

#include "core/scenes/SceneManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(SceneLoadLevel)

void SceneLoadLevel::Describe(engine::TypeBuilder<SceneLoadLevel>& type)
{
    type.Field("tgtScene", &SceneLoadLevel::tgtScene).Operation("SelectScene", &SceneLoadLevel::SelectScene);
}

void SceneLoadLevel::SelectScene()
{
    if (SceneManager* manager = SceneManager::Instance())
        manager->LoadLevelAsync(tgtScene, nullptr);
}
