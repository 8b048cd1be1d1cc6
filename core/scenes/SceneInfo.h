#pragma once

#include "engine/object/TypeFwd.h"

#include <cstdint>
#include <string>

// One entry of the scene catalogue: a scene, its pack, and whether it lives in a scene bundle of its own.
struct SceneInfo
{
    enum class ContentPackType
    {
        NotContent = -1,
        Pack_0 = 0,
        Pack_1 = 1,
        Pack_2 = 2,
        Pack_3 = 3,
        Pack_4 = 4,
        Pack_5 = 5,
        Pack_Omake = 1000,
        Pack_Subsc = 2000,
        Pack_SubscHyper = 2001
    };
    friend ENGINE_ENUM_NAMES(ContentPackType, {ContentPackType::NotContent, "NotContent"},
                             {ContentPackType::Pack_0, "Pack_0"}, {ContentPackType::Pack_1, "Pack_1"},
                             {ContentPackType::Pack_2, "Pack_2"}, {ContentPackType::Pack_3, "Pack_3"},
                             {ContentPackType::Pack_4, "Pack_4"}, {ContentPackType::Pack_5, "Pack_5"},
                             {ContentPackType::Pack_Omake, "Pack_Omake"}, {ContentPackType::Pack_Subsc, "Pack_Subsc"},
                             {ContentPackType::Pack_SubscHyper, "Pack_SubscHyper"})

        static constexpr const char* platformStr = "Android";

    std::string path;
    ContentPackType contentPackType = ContentPackType::NotContent;
    bool isAssetBundle = false;
    std::string assetBundleVersion = "1.0.0";
    bool existHyper = false;
    // The bundle's SHA-256 in hex; a fetched bundle that differs is thrown away. Empty: not checked.
    std::string assetBundleSha256 = {};
    // The bundle's size in bytes: a download that runs past it stops there. 0: unknown, a fixed ceiling holds.
    std::int64_t assetBundleSize = 0;

    std::string levelName() const;
    bool isContent() const { return contentPackType != ContentPackType::NotContent; }
    bool isNormalContent() const { return isContent() && contentPackType != ContentPackType::Pack_SubscHyper; }
    bool isHyperContent() const { return contentPackType == ContentPackType::Pack_SubscHyper; }
    std::string assetBundleNameWithoutVersion() const;
    std::string assetBundleName() const;
    std::string assetBundlePersistentPath() const;
    std::string assetBundlePersistentUrl() const;
    std::string assetBundleStreamingPath() const;
    std::string assetBundleStreamingUrl() const { return assetBundleStreamingPath(); }
    std::string assetBundleS3StreamingPath() const;

    // Where bundles are kept and shipped: the data folder's and the package's "AssetBundles" folders. The start-up
    // sets them from the platform's paths before anything reads an entry's bundle paths.
    static void SetBundleBasePaths(std::string persistentBasePath, std::string streamingBasePath);
    static const std::string& PersistentBasePath();
    static const std::string& StreamingBasePath();

    static void DescribeRecord(engine::RecordBuilder<SceneInfo>& record);
};
