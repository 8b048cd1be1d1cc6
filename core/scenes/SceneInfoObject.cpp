/*
 * Maps the catalogue's record fields, loads it as a data asset and looks entries up by the level
 * name derived from their paths.
 */
#include "core/scenes/SceneInfoObject.h"

#include "engine/assets/DataAsset.h"
#include "engine/object/TypeBuilder.h"

void SceneInfoObject::DescribeRecord(engine::RecordBuilder<SceneInfoObject>& record)
{
    record.Field("useAssetBundle", &SceneInfoObject::useAssetBundle)
        .Field("isAssetBundleIncluded", &SceneInfoObject::isAssetBundleIncluded)
        .Field("sceneInfoList", &SceneInfoObject::sceneInfoList);
}

// The result points into sceneInfoList, so it lives no longer than the catalogue. The comparison
// respects case.
const SceneInfo* SceneInfoObject::FindSceneInfo(std::string_view levelName) const
{
    for (const SceneInfo& info : sceneInfoList)
        if (info.levelName() == levelName)
            return &info;
    return nullptr;
}

namespace engine
{
template <>
std::shared_ptr<SceneInfoObject> LoadAsset<SceneInfoObject>(std::string_view path, std::string& error)
{
    return LoadDataAsset<SceneInfoObject>(path, error);
}
} // namespace engine
