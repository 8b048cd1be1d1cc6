/*
 * Derives the names and locations of a scene's bundle from the entry's path and version each time
 * they are asked for. The level name is cut from the path, platform and version are appended, and
 * each location puts its folder in front. The two base folders are shared by all entries; a change
 * through SetBundleBasePaths shows in paths built afterwards, not in strings already handed out.
 */
#include "core/scenes/SceneInfo.h"

#include "engine/object/TypeBuilder.h"

#include <algorithm>
#include <cctype>

namespace
{

std::string& PersistentBase()
{
    static std::string path = "AssetBundles";
    return path;
}

std::string& StreamingBase()
{
    static std::string path = "AssetBundles";
    return path;
}

} // namespace

void SceneInfo::DescribeRecord(engine::RecordBuilder<SceneInfo>& record)
{
    record.Field("path", &SceneInfo::path)
        .Field("contentPackType", &SceneInfo::contentPackType)
        .Field("isAssetBundle", &SceneInfo::isAssetBundle)
        .Field("assetBundleVersion", &SceneInfo::assetBundleVersion)
        .Field("existHyper", &SceneInfo::existHyper)
        .Field("assetBundleSha256", &SceneInfo::assetBundleSha256)
        .Field("assetBundleSize", &SceneInfo::assetBundleSize);
}

// Both kinds of slash end a folder, and only the last extension goes: "Scenes/Farm.v2.unity" gives
// "Farm.v2".
std::string SceneInfo::levelName() const
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    if (dot != std::string::npos)
        file.resize(dot);
    return file;
}

std::string SceneInfo::assetBundleNameWithoutVersion() const
{
    std::string name = levelName() + "-" + platformStr;
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string SceneInfo::assetBundleName() const
{
    // Appended after the lowering, so the version keeps its case: "Farm" at "1.0.0" gives
    // "farm-android-1.0.0".
    return assetBundleNameWithoutVersion() + "-" + assetBundleVersion;
}

std::string SceneInfo::assetBundlePersistentPath() const
{
    return PersistentBasePath() + "/" + assetBundleName();
}

std::string SceneInfo::assetBundlePersistentUrl() const
{
    return "file://" + PersistentBasePath() + "/" + assetBundleName();
}

std::string SceneInfo::assetBundleStreamingPath() const
{
    return StreamingBasePath() + "/" + assetBundleName();
}

std::string SceneInfo::assetBundleS3StreamingPath() const
{
    // The folder keeps the platform's capital while the file name is lower case:
    // "AssetBundle/Android/farm-android-1.0.0".
    return std::string("AssetBundle/") + platformStr + "/" + assetBundleName();
}

void SceneInfo::SetBundleBasePaths(std::string persistentBasePath, std::string streamingBasePath)
{
    PersistentBase() = std::move(persistentBasePath);
    StreamingBase() = std::move(streamingBasePath);
}

const std::string& SceneInfo::PersistentBasePath()
{
    return PersistentBase();
}
const std::string& SceneInfo::StreamingBasePath()
{
    return StreamingBase();
}
