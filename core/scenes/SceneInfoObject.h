#pragma once

#include "core/scenes/SceneInfo.h"
#include "engine/assets/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The scene catalogue: every scene the system can load, in authored order. Never changed at run time.
struct SceneInfoObject
{
    bool useAssetBundle = false;
    bool isAssetBundleIncluded = false;
    std::vector<SceneInfo> sceneInfoList;

    // The first entry whose level name is exactly `levelName`, or null.
    const SceneInfo* FindSceneInfo(std::string_view levelName) const;

    static void DescribeRecord(engine::RecordBuilder<SceneInfoObject>& record);
};

namespace engine
{
template <>
inline constexpr bool IS_ASSET<SceneInfoObject> = true;
} // namespace engine
