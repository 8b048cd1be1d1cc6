/*
 * Checks how a SceneInfo derives its level and bundle names from a path and version, how it sorts
 * content kinds, and how SceneInfoObject looks levels up and is read from JSON. The lookup tests
 * depend on the derived names, because a catalogue entry stores a path while callers ask for a
 * level name. One test walks the real catalogue file, so an edit to that data can fail here
 * without any code change.
 */
#include "core/scenes/SceneInfoObject.h"
#include "engine/assets/DataAsset.h"
#include "engine/object/TypeBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

TEST(SceneInfo, BundleNamesPathsAndKeys)
{
    // The base paths are set through a static call, so they come first and serve each SceneInfo
    // built in the loop below.
    SceneInfo::SetBundleBasePaths("/data/AssetBundles", "/pkg/StreamingAssets/AssetBundles");
    struct Case
    {
        const char* path;
        const char* version;
        const char* level;
        const char* bundle;
    };
    // The level name is the path without folder and extension. The bundle name is that level in
    // lower case, then "-android-" and the version with its case kept, so ShuffleCup with 1.0.0-RC
    // gives shufflecup-android-1.0.0-RC.
    const Case cases[] = {
        {"Scenes/Cards/Bike.json", "1.2.0", "Bike", "bike-android-1.2.0"},
        {"Scenes/Cards/ShuffleCup.json", "1.0.0-RC", "ShuffleCup", "shufflecup-android-1.0.0-RC"},
        {"Piano", "1.0.0", "Piano", "piano-android-1.0.0"},
    };
    for (const Case& c : cases)
    {
        SceneInfo info;
        info.path = c.path;
        info.assetBundleVersion = c.version;
        EXPECT_EQ(info.levelName(), c.level);
        EXPECT_EQ(info.assetBundleName(), c.bundle);
        EXPECT_EQ(info.assetBundlePersistentPath(), std::string("/data/AssetBundles/") + c.bundle);
        EXPECT_EQ(info.assetBundlePersistentUrl(), std::string("file:///data/AssetBundles/") + c.bundle);
        EXPECT_EQ(info.assetBundleStreamingUrl(), std::string("/pkg/StreamingAssets/AssetBundles/") + c.bundle);
        EXPECT_EQ(info.assetBundleS3StreamingPath(), std::string("AssetBundle/Android/") + c.bundle);
    }
}

TEST(SceneInfo, ContentKinds)
{
    SceneInfo menu;
    SceneInfo card;
    card.contentPackType = SceneInfo::ContentPackType::Pack_2;
    SceneInfo hyper;
    hyper.contentPackType = SceneInfo::ContentPackType::Pack_SubscHyper;
    EXPECT_FALSE(menu.isContent());
    EXPECT_FALSE(menu.isNormalContent());
    EXPECT_TRUE(card.isNormalContent());
    EXPECT_TRUE(hyper.isContent());
    EXPECT_FALSE(hyper.isNormalContent());
    EXPECT_TRUE(hyper.isHyperContent());
}

TEST(SceneInfoObject, FindIsExactAndTheFirstWins)
{
    SceneInfoObject catalogue;
    // The first two paths both reduce to the level name "Piano"; the lookup must return the
    // earlier entry.
    catalogue.sceneInfoList = {{"a/Piano.json"}, {"b/Piano.json"}, {"Drums"}};
    catalogue.sceneInfoList[1].existHyper = true;
    EXPECT_EQ(catalogue.FindSceneInfo("piano"), nullptr);
    ASSERT_NE(catalogue.FindSceneInfo("Piano"), nullptr);
    EXPECT_EQ(catalogue.FindSceneInfo("Piano")->path, "a/Piano.json");
    EXPECT_EQ(catalogue.FindSceneInfo(""), nullptr);
}

TEST(SceneInfoObject, TheAuthoredCatalogueNamesEveryHyperEditionAndNoLevelTwice)
{
    std::string error;
    const auto catalogue = engine::LoadAsset<SceneInfoObject>("Data/SceneInfoObject", error);
    ASSERT_NE(catalogue, nullptr) << error;
    std::set<std::string> names;
    for (const SceneInfo& info : catalogue->sceneInfoList)
    {
        // insert().second is false for a name already seen. FindSceneInfo returns the first match,
        // so a second entry of the same name could never be found.
        EXPECT_TRUE(names.insert(info.levelName()).second) << info.levelName();
        if (info.existHyper)
        {
            const SceneInfo* h = catalogue->FindSceneInfo(info.levelName() + "_hyper");
            ASSERT_NE(h, nullptr) << info.levelName();
            EXPECT_TRUE(h->isHyperContent());
        }
    }
    for (const char* level : {"Top", "Select", "StickerBook", "Piano", "Reversi", "Whack_hyper"})
        EXPECT_NE(catalogue->FindSceneInfo(level), nullptr) << level;
}

TEST(SceneInfoObject, ABadCatalogueFileIsAnErrorNamingTheField)
{
    SceneInfoObject catalogue;
    std::string error;
    engine::data_asset_detail::NoReferences context("bad.json");
    // "Pack_9" is no known pack type, so the read must fail instead of falling back to a default.
    const auto j = nlohmann::json::parse(R"({"sceneInfoList": [{"path": "x", "contentPackType": "Pack_9"}]})");
    EXPECT_FALSE(engine::FieldCodec<SceneInfoObject>::Read(j, catalogue, context, error));
    EXPECT_NE(error.find("contentPackType"), std::string::npos) << error;
    EXPECT_EQ(engine::LoadAsset<SceneInfoObject>("Data/NoSuchCatalogue", error), nullptr);
    // The error string still held the field message before this call, so finding the asset name
    // shows that LoadAsset wrote its own.
    EXPECT_NE(error.find("NoSuchCatalogue"), std::string::npos) << error;
}
