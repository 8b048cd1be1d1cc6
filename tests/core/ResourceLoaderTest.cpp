/*
 * Checks that ResourceLoader::Load calls back before it returns, with a null resource when nothing
 * matches, and that a living ResourceLoader releases unused assets by the next frame. The fixture
 * leaves tests/fixtures as the one mounted source and clears the asset store around each test.
 * What is released depends on who still holds a shared pointer, so the tests watch
 * AssetStore::IsLoaded before and after app.Frame().
 */
#include "core/scenes/ResourceLoader.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

namespace
{

class ResourceLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from the default list of sources whatever an earlier test left mounted, before
        // that list is emptied.
        engine::AssetFiles::ResetToDefault();
        for (const auto& source : engine::AssetFiles::Sources())
            engine::AssetFiles::Unmount(*source);
        // A relative path, so the tests must run from the folder that contains tests/.
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/fixtures"));
        engine::AssetStore::Clear();
    }
    void TearDown() override
    {
        engine::AssetStore::Clear();
        engine::AssetFiles::ResetToDefault();
    }

    engine::Application app;
};

} // namespace

TEST_F(ResourceLoaderTest, CallsBackWithinTheCallWithTheFirstThatPasses)
{
    engine::GameObject::Create("ResourceLoader").AddComponent<ResourceLoader>();
    struct Case
    {
        const char* path;
        ResourceLoader::Condition<engine::Sprite> condition;
        const char* expected; // name of the sprite handed over, or null for none
    };
    // "Sprites/pair" holds several sprites. With no condition the first, "left", is delivered; a
    // condition on the name passes over it to "right". A condition nothing meets and a path that
    // does not exist both end in a callback with null.
    const Case cases[] = {
        {"Sprites/pair", {}, "left"},
        {"Sprites/pair", [](const engine::Sprite& s) { return s.name == "right"; }, "right"},
        {"Sprites/pair", [](const engine::Sprite&) { return false; }, nullptr},
        {"Sprites/nothing-here", {}, nullptr},
    };
    for (const Case& c : cases)
    {
        // A separate flag is needed because a null sprite is a valid answer and would look the
        // same as no callback.
        bool called = false;
        std::shared_ptr<engine::Sprite> got;
        std::string gotPath;
        ResourceLoader::Load<engine::Sprite>(
            c.path,
            [&](const std::string& path, std::shared_ptr<engine::Sprite> sprite)
            {
                called = true;
                gotPath = path;
                got = std::move(sprite);
            },
            c.condition);
        ASSERT_TRUE(called) << c.path;
        EXPECT_EQ(gotPath, c.path);
        if (c.expected)
        {
            ASSERT_NE(got, nullptr) << c.path;
            EXPECT_EQ(got->name, c.expected);
        }
        else
            EXPECT_EQ(got, nullptr) << c.path;
    }
}

TEST_F(ResourceLoaderTest, ReleasesWhatNobodyKeptOneFrameLater)
{
    engine::GameObject::Create("ResourceLoader").AddComponent<ResourceLoader>();
    std::shared_ptr<engine::AudioClip> kept;
    // The clip is copied out of the callback and so keeps an owner; the sprite on the next line is
    // dropped at once. That difference decides which of them the frame releases.
    ResourceLoader::Load<engine::AudioClip>("Sounds/beep", [&](const std::string&, auto clip) { kept = clip; });
    ResourceLoader::Load<engine::Sprite>("Sprites/dot", [](const std::string&, auto) {});
    EXPECT_TRUE(engine::AssetStore::IsLoaded("Sprites/dot")) << "still there until the next frame";
    app.Frame();
    EXPECT_FALSE(engine::AssetStore::IsLoaded("Sprites/dot"));
    EXPECT_TRUE(engine::AssetStore::IsLoaded("Sounds/beep"));
    ASSERT_NE(kept, nullptr);
}

TEST_F(ResourceLoaderTest, WithoutTheLoaderTheResourceStillArrivesAndNothingIsReleased)
{
    engine::CaptureLog log;
    std::shared_ptr<engine::Sprite> got;
    ResourceLoader::Load<engine::Sprite>("Sprites/dot", [&](const std::string&, auto sprite) { got = sprite; });
    EXPECT_NE(got, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ResourceLoaderis nothing"));
    // Gives up the last reference held by the test, so the sprite would be due for release if a
    // loader were there to do it.
    got.reset();
    app.Frame();
    EXPECT_TRUE(engine::AssetStore::IsLoaded("Sprites/dot"));
}
