/*
 * Hands the page to whoever registered for it, then requests the fixed select level; both steps
 * are skipped quietly when their target is unset.
 */
#include "core/scenes/SceneLoadSelectLevel.h"

#include "core/scenes/SceneManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(SceneLoadSelectLevel)

void SceneLoadSelectLevel::Describe(engine::TypeBuilder<SceneLoadSelectLevel>& type)
{
    type.Field("pageIndex", &SceneLoadSelectLevel::pageIndex).Operation("Load", &SceneLoadSelectLevel::Load);
}

void SceneLoadSelectLevel::SetPageIndexTarget(PageIndexTarget target)
{
    pageIndexTarget = std::move(target);
}

void SceneLoadSelectLevel::Load()
{
    // Handed over before the request, so the page changes even when the load is refused.
    if (pageIndexTarget)
        pageIndexTarget(pageIndex);
    if (SceneManager* manager = SceneManager::Instance())
        manager->LoadLevelAsync(SELECT_LEVEL, nullptr);
}
