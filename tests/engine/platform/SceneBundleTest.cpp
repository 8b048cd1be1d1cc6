/*
 * Packs small bundles from a temporary asset folder, loads them through file URLs and reads their
 * files through AssetFiles. The fixture writes the assets and adds a MainThreadPump to an
 * Application; Pack() builds the archive, Load() runs frames until the asynchronous load is done,
 * and ReadAsset() reads from whatever is mounted. Mounted sources are shared by the process, so
 * TearDown resets them. The assets folder itself is never mounted here, so a file is visible only
 * once a bundle brings it in.
 */
#include "engine/platform/SceneBundle.h"

#include "engine/assets/AssetFiles.h"
#include "engine/platform/BundlePacker.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ZipArchiveSource.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#if __has_include("engine/assets/SceneLoader.h")
#include "engine/assets/SceneLoader.h"
// Defined only when the scene loader's header can be found, so that this file also builds without
// it; the last test is then left out.
#define ZIMBREL_HAS_SCENE_LOADER 1
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

using namespace engine;

namespace
{

// The stream is a temporary, so the file is flushed and closed when its statement ends and can be
// packed right away.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class SceneBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(assets / "scenes/Meadow.json", R"({"name":"Meadow","objects":[]})");
        WriteFile(assets / "sprites/meadow/flower.json", R"({"shape":"circle","fill":"#ffcc00"})");
        WriteFile(assets / "sprites/meadow/sub/leaf.txt", "leaf");
        WriteFile(assets / "texts/elsewhere.txt", "not in the bundle");
        // The fixed seed gives the same bytes on every run, and random bytes hardly shrink when
        // compressed, so this entry outweighs the others in the archive.
        std::mt19937 random(7);
        std::string noise(200000, '\0');
        for (char& c : noise)
            c = static_cast<char>(random());
        WriteFile(assets / "sprites/meadow/noise.bin", noise);
        // A path ending in a slash takes in the whole folder below it, so sub/leaf.txt is packed
        // and texts/elsewhere.txt is not.
        definition = {"meadow-android-1.0.0", {"scenes/Meadow.json"}, {"sprites/meadow/"}};
        app.AddSystem(pump);
    }
    void TearDown() override
    {
        app.RemoveSystem(pump);
        // Drops bundles that a test left mounted, whose files would otherwise be visible to the
        // next one.
        AssetFiles::ResetToDefault();
    }

    std::string Pack()
    {
        const std::string output = out / definition.name;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT works only in functions returning void. The path
        // is returned even after a failure.
        EXPECT_TRUE(BundlePacker::Pack(definition, assets.Path(), output, error)) << error;
        return output;
    }

    std::shared_ptr<SceneBundleLoad> Load(const std::string& url)
    {
        auto load = SceneBundle::LoadFromFileAsync(url, 1);
        // Frames must keep running for the pump to deliver work posted to the main thread. Up to
        // 1000 rounds with 2 ms of sleep give a slow load about two seconds before the check below
        // fails.
        for (int i = 0; i < 1000 && !load->IsDone(); ++i)
        {
            app.Frame();
            if (!load->IsDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(load->IsDone()) << url;
        return load;
    }

    static std::string ReadAsset(const std::string& path)
    {
        std::string bytes;
        std::string error;
        EXPECT_TRUE(AssetFiles::Read(path, bytes, error)) << error;
        return bytes;
    }

    // Members are destroyed in reverse order: pump, app, then the folders. TearDown runs before
    // that, so it can still take pump out of app.
    TempFolder assets;
    TempFolder out;
    BundleDefinition definition;
    Application app;
    MainThreadPump pump;
};

} // namespace

TEST_F(SceneBundleTest, PackedBundleMountsItsSceneAndAssetsUntilUnloaded)
{
    const auto load = Load("file://" + Pack());
    ASSERT_FALSE(load->Failed()) << load->Error();
    const auto bundle = load->Bundle();
    EXPECT_EQ(bundle->Name(), "meadow-android-1.0.0");
    EXPECT_TRUE(bundle->HasScene("Meadow"));
    EXPECT_FALSE(bundle->HasScene("Piano"));
    EXPECT_EQ(bundle->ScenePathOf("Meadow"), "scenes/Meadow.json");
    // The static lookup goes by scene name across loaded bundles and returns an empty path once
    // the bundle is unloaded, as checked below.
    EXPECT_EQ(SceneBundle::FindLoadedScene("Meadow"), "scenes/Meadow.json");

    EXPECT_EQ(ReadAsset("scenes/Meadow.json"), R"({"name":"Meadow","objects":[]})");
    EXPECT_EQ(ReadAsset("sprites/meadow/sub/leaf.txt"), "leaf");
    EXPECT_EQ(ReadAsset("sprites/meadow/noise.bin").size(), 200000u);
    EXPECT_FALSE(AssetFiles::Exists("texts/elsewhere.txt"));
    // The list goes down into subfolders, is in path order and gives paths that can be passed to
    // Read as they are.
    EXPECT_EQ(AssetFiles::List("sprites/meadow"),
              (std::vector<std::string>{"sprites/meadow/flower.json", "sprites/meadow/noise.bin",
                                        "sprites/meadow/sub/leaf.txt"}));

    // The bundle object outlives its mount: IsLoaded() and Path() are still used after this.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_FALSE(AssetFiles::Exists("scenes/Meadow.json"));
    EXPECT_EQ(SceneBundle::FindLoadedScene("Meadow"), "");
    // Unloaded, the same file may be loaded again.
    EXPECT_FALSE(Load("file://" + bundle->Path())->Failed());
}

TEST_F(SceneBundleTest, BadBundlesFailTheirLoadWithAnError)
{
    const std::string good = Pack();
    const std::string truncated = out / "truncated";
    std::filesystem::copy_file(good, truncated);
    // A zip archive keeps its directory of entries at the end, so without its second half the load
    // fails as a whole.
    std::filesystem::resize_file(truncated, std::filesystem::file_size(good) / 2);
    WriteFile(out / "text", "this is not an archive");

    const std::pair<std::string, std::string> cases[] = {
        {"file://" + truncated, "is damaged"},
        {"file://" + (out / "missing"), "does not exist"},
        {"file://" + (out / "text"), "is damaged"},
        {"https://example.org/bundle", "only local file URLs"},
        {"file://relative/path", "only local file URLs"},
    };
    for (const auto& [url, message] : cases)
    {
        // A new capture for each case, so that a line logged by an earlier failure cannot satisfy
        // the check.
        CaptureLog log;
        const auto load = Load(url);
        EXPECT_TRUE(load->Failed()) << url;
        EXPECT_EQ(load->Bundle(), nullptr);
        EXPECT_NE(load->Error().find(message), std::string::npos) << url << ": " << load->Error();
        EXPECT_TRUE(log.Contains(LogLevel::Error, load->Error()));
    }
    // The failed loads have left nothing mounted, and the one source is not a bundle.
    EXPECT_EQ(AssetFiles::Sources().size(), 1u);

    const auto first = Load("file://" + good);
    ASSERT_FALSE(first->Failed());
    // The same file cannot be mounted twice. The refused load must leave the first mount alone,
    // which the read at the end confirms.
    const auto second = Load("file://" + good);
    EXPECT_TRUE(second->Failed());
    EXPECT_NE(second->Error().find("already loaded"), std::string::npos);
    EXPECT_EQ(ReadAsset("sprites/meadow/sub/leaf.txt"), "leaf");
}

TEST_F(SceneBundleTest, DamagedEntryReadsAsAnErrorNotAsData)
{
    const std::string path = Pack();
    {
        // The incompressible noise fills most of the archive, so its middle byte lies inside that entry's data.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(path) / 2);
        file.seekg(middle);
        const char byte = static_cast<char>(file.get());
        // Reading moved the position on by one, and a file stream also needs a seek between
        // reading and writing.
        file.seekp(middle);
        // XOR with a nonzero value changes the byte whatever it was.
        file.put(static_cast<char>(byte ^ 0x5a));
    }
    const auto load = Load("file://" + path);
    // The load succeeds because the directory at the end of the archive is intact; the damage
    // shows only when the entry itself is read.
    ASSERT_FALSE(load->Failed()) << load->Error();
    std::string bytes;
    std::string error;
    EXPECT_FALSE(AssetFiles::Read("sprites/meadow/noise.bin", bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("noise.bin"), std::string::npos) << error;
    EXPECT_EQ(ReadAsset("sprites/meadow/sub/leaf.txt"), "leaf");
}

TEST_F(SceneBundleTest, AnEntryStatedLargerThanTheCeilingIsRefusedUnread)
{
    // Zeros pack to a few kilobytes, as a bundle made to fill memory would.
    WriteFile(assets / "sprites/meadow/huge.bin", std::string(ZipArchiveSource::MAX_ENTRY_BYTES + 1, '\0'));
    // The ceiling itself is still allowed; one byte more, as in huge.bin, is not.
    WriteFile(assets / "sprites/meadow/edge.bin", std::string(ZipArchiveSource::MAX_ENTRY_BYTES, '\0'));
    const std::string path = Pack();
    // The 200,000 bytes of noise are in this archive too and still fit well below 1,048,576.
    EXPECT_LT(std::filesystem::file_size(path), 1u << 20);
    std::string error;
    const auto source = ZipArchiveSource::Open(path, error);
    ASSERT_NE(source, nullptr) << error;
    // Preset to show that a refused read leaves the caller's string as it was.
    std::string bytes = "untouched";
    EXPECT_FALSE(source->Read("sprites/meadow/huge.bin", bytes, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(bytes, "untouched");
    ASSERT_TRUE(source->Read("sprites/meadow/edge.bin", bytes, error)) << error;
    EXPECT_EQ(bytes.size(), ZipArchiveSource::MAX_ENTRY_BYTES);
}

TEST_F(SceneBundleTest, PackerRefusesPathsOutsideTheAssetsAndMissingFiles)
{
    // The fields are name, scenes and files, so the two path checks are tried once through each
    // list.
    const BundleDefinition cases[] = {
        {"escape", {"../outside.json"}, {}},
        {"absolute", {}, {"/etc/passwd"}},
        {"missing", {"scenes/Nowhere.json"}, {}},
        {"missing-folder", {}, {"sprites/none/"}},
    };
    for (const auto& bad : cases)
    {
        std::string error;
        EXPECT_FALSE(BundlePacker::Pack(bad, assets.Path(), out / bad.name, error)) << bad.name;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(out / bad.name)) << bad.name;
        // The finished archive and the .tmp file beside it must both be absent after a failure.
        EXPECT_FALSE(std::filesystem::exists(out / (bad.name + ".tmp"))) << bad.name;
    }

    WriteFile(assets / "bundles/meadow.json", R"({"name":"meadow","scenes":["scenes/Meadow.json"],"files":[]})");
    // This definition has no name, and its scenes value is a string where a list belongs.
    WriteFile(assets / "bundles/broken.json", R"({"scenes":"scenes/Meadow.json"})");
    BundleDefinition read;
    std::string error;
    ASSERT_TRUE(BundlePacker::ReadDefinition(assets / "bundles/meadow.json", read, error)) << error;
    EXPECT_EQ(read.name, "meadow");
    EXPECT_EQ(read.scenes, std::vector<std::string>{"scenes/Meadow.json"});
    EXPECT_FALSE(BundlePacker::ReadDefinition(assets / "bundles/broken.json", read, error));
    EXPECT_NE(error.find("broken.json"), std::string::npos);
}

TEST_F(SceneBundleTest, SameFilesPackToTheSameBytesWhateverTheirModeAndTime)
{
    // A bundle's digest is written down in the catalogue, so a checkout with another umask or later file times
    // must pack exactly the same archive.
    std::string first, second, error;
    // Both calls pack to the same output path, so the first archive is read into memory before the
    // second replaces it.
    ASSERT_TRUE(DataFiles::ReadAll(Pack(), first, error)) << error;
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(assets.Path()))
        if (entry.is_regular_file())
        {
            fs::permissions(entry.path(), fs::perms::group_write | fs::perms::others_read, fs::perm_options::add);
            // Thirty hours change the date as well as the time of day.
            fs::last_write_time(entry.path(), fs::last_write_time(entry.path()) + std::chrono::hours(30));
        }
    ASSERT_TRUE(DataFiles::ReadAll(Pack(), second, error)) << error;
    // Compared as a bool, so that a mismatch does not print two binary archives.
    EXPECT_TRUE(first == second);
}

#ifdef ZIMBREL_HAS_SCENE_LOADER
TEST_F(SceneBundleTest, BundleSceneLoadsByNameThroughTheSceneLoader)
{
    WriteFile(assets / "Scenes/Meadow.json", R"({"objects": [{"name": "Flower"}]})");
    // Replaces the fixture's scene list, so the bundle holds only this Meadow, and the loader can
    // find it by name alone.
    definition.scenes = {"Scenes/Meadow.json"};
    SceneLoader loader(app);
    const auto load = Load("file://" + Pack());
    ASSERT_FALSE(load->Failed()) << load->Error();

    const auto scene = loader.LoadSceneAsync("Meadow");
    for (int i = 0; i < 20 && !scene->IsDone(); ++i)
        app.Frame();
    ASSERT_TRUE(scene->IsDone());
    EXPECT_FALSE(scene->HasError()) << scene->Error();
    // One more frame runs after the load is done, before the active scene is checked.
    app.Frame();
    EXPECT_EQ(loader.ActiveSceneName(), "Meadow");
}
#endif
