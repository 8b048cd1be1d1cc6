/*
 * Checks that saving a PNG to the gallery is a routine that waits for the frame to end, then
 * writes the file and reports its path. A test starts the routine on a component, runs one
 * application frame and looks at the callback and the files. A fake device stands in for the real
 * gallery and writes below a temporary folder, which the fixture creates a name for and removes
 * again.
 */
#include "paint/ScreenshotManager.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The component a drawing card would start its save on.
class SaveOwner : public engine::Behaviour
{
    ENGINE_TYPE(SaveOwner, engine::Behaviour)
};
ENGINE_DEFINE_TYPE(SaveOwner)
void SaveOwner::Describe(engine::TypeBuilder<SaveOwner>&) {}

class ScreenshotManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests running side by side do not share a
        // folder. Clearing it first drops files that an aborted run left behind, which would upset
        // the checks that a file does not exist.
        root = std::filesystem::temp_directory_path() /
               ("zimbrel-gallery-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        auto fake = std::make_unique<engine::FakeDevice>();
        fake->galleryRoot = root.string();
        // The raw pointer is taken before the move empties `fake`. It lets a test switch failures
        // on, and is good only until TearDown installs nullptr.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        app.CreateScene("Save");
        app.Frame();
        owner = &engine::GameObject::Create("Saver").AddComponent<SaveOwner>();
    }

    void TearDown() override
    {
        engine::DeviceServices::Install(nullptr);
        std::filesystem::remove_all(root);
    }

    // Just the signature and three more bytes: the tests compare bytes and never decode a picture.
    static std::vector<std::uint8_t> Png() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3}; }

    static std::vector<std::uint8_t> Read(const std::filesystem::path& path)
    {
        // Binary mode matters: text mode on Windows would turn the \r\n in the data into \n and
        // stop at 0x1a.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::Application app;
    std::filesystem::path root;
    engine::FakeDevice* device = nullptr;
    SaveOwner* owner = nullptr;
};
} // namespace

TEST_F(ScreenshotManagerTest, SavesThePngInTheAlbumWithItsExtensionAtTheEndOfTheFrame)
{
    engine::CaptureLog log;
    // An optional tells a callback that never came from one that came with an empty path.
    std::optional<std::string> reported;
    const auto file = root / "Zimbrel" / "20240611093000.png";
    owner->StartRoutine(
        ScreenshotManager::SaveExisting(Png(), "20240611093000", [&](const std::string& path) { reported = path; }));
    EXPECT_FALSE(std::filesystem::exists(file)); // not before the frame has been drawn
    EXPECT_FALSE(log.Contains("Save existing file to gallery"));
    app.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Save existing file to gallery 20240611093000"));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Read(file), Png());
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(std::filesystem::path(*reported), file);
}

TEST_F(ScreenshotManagerTest, TwoSavesOfOneNameAreBothKeptByTheGallery)
{
    std::vector<std::string> paths;
    // Captures `paths` by reference, so the list must outlive both routines; the one frame below
    // finishes them.
    const auto keep = [&](const std::string& path) { paths.push_back(path); };
    owner->StartRoutine(ScreenshotManager::SaveExisting(Png(), "20240611093000", keep));
    owner->StartRoutine(ScreenshotManager::SaveExisting(Png(), "20240611093000", keep));
    app.Frame();
    ASSERT_EQ(paths.size(), 2u);
    // The second save gets another path instead of overwriting the first file.
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_TRUE(std::filesystem::exists(paths[0]));
    EXPECT_TRUE(std::filesystem::exists(paths[1]));
}

TEST_F(ScreenshotManagerTest, SaveWithoutACallbackCompletes)
{
    const auto handle = owner->StartRoutine(ScreenshotManager::SaveExisting(Png(), "quiet"));
    app.Frame();
    // A finished routine, not one stuck or ended early: the file below must exist too.
    EXPECT_FALSE(owner->IsRunning(handle));
    EXPECT_TRUE(std::filesystem::exists(root / "Zimbrel" / "quiet.png"));
}

TEST_F(ScreenshotManagerTest, FailingGalleryStillCallsBackWithItsEmptyPath)
{
    device->failGallerySaves = true;
    std::optional<std::string> reported;
    owner->StartRoutine(
        ScreenshotManager::SaveExisting(Png(), "lost", [&](const std::string& path) { reported = path; }));
    app.Frame();
    // The caller hears of a failure only through the empty path, so the callback has to come even
    // then.
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, "");
    EXPECT_FALSE(std::filesystem::exists(root / "Zimbrel"));
    device->failGallerySaves = false; // the next save works again
    owner->StartRoutine(ScreenshotManager::SaveExisting(Png(), "kept"));
    app.Frame();
    EXPECT_TRUE(std::filesystem::exists(root / "Zimbrel" / "kept.png"));
}

TEST_F(ScreenshotManagerTest, RoutineStoppedBeforeTheFrameEndsSavesNothing)
{
    bool called = false;
    owner->StartRoutine("save",
                        ScreenshotManager::SaveExisting(Png(), "stopped", [&](const std::string&) { called = true; }));
    // The routine has started but is still waiting for the end of the frame, so stopping it by its
    // name prevents both the file and the callback.
    owner->StopRoutine("save");
    app.Frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(std::filesystem::exists(root / "Zimbrel" / "stopped.png"));
}

TEST_F(ScreenshotManagerTest, NameThatIsNotAPlainFileNameIsRefusedByTheGallery)
{
    std::optional<std::string> reported;
    owner->StartRoutine(
        ScreenshotManager::SaveExisting(Png(), "../escape", [&](const std::string& path) { reported = path; }));
    app.Frame();
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, "");
    // From the album folder root/Zimbrel, "../escape" with its extension would land on
    // root/escape.png, so that is the place to look.
    EXPECT_FALSE(std::filesystem::exists(root / "escape.png"));
}
