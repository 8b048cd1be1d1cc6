/*
 * Asks the scene loader singleton for a bundle update when the scene starts, and does nothing
 * without a loader.
 */
#include "core/AssetBundleUpdateOnVisit.h"

#include "core/AssetBundleSceneLoader.h"

ENGINE_DEFINE_TYPE(AssetBundleUpdateOnVisit)

void AssetBundleUpdateOnVisit::Describe(engine::TypeBuilder<AssetBundleUpdateOnVisit>&) {}

void AssetBundleUpdateOnVisit::Start()
{
    if (AssetBundleSceneLoader* loader = AssetBundleSceneLoader::Instance())
        loader->ExecuteAssetBundleUpdate();
}
