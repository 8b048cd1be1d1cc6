/*
 * Runs the bundle packer as a separate process on files written to a temporary folder, then judges
 * it by its exit code and by what it left on disk. The good case opens the output as a zip archive
 * and compares its listing; the bad cases expect exit code 1 and no output file.
 */
#include "engine/platform/ZipArchiveSource.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // packer starts.
    std::ofstream(path) << text;
}

int RunPacker(const std::string& definition, const std::string& assets, const std::string& output)
{
    const std::string command =
        std::string("'") + ZIMBREL_PACK_BUNDLE + "' '" + definition + "' '" + assets + "' '" + output + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // A packer that did not exit normally gives -1, so a crash cannot pass for the refusal code 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(PackBundle, PacksADefinitionNamedAfterItsBundle)
{
    TempFolder temp;
    const std::string assets = temp / "assets";
    WriteFile(assets + "/scenes/Bike.json", R"({"name":"Bike"})");
    WriteFile(assets + "/sprites/bike/wheel.json", R"({"shape":"circle"})");
    WriteFile(assets + "/bundles/bike-android-1.0.0.json",
              R"({"name":"bike-android-1.0.0","scenes":["scenes/Bike.json"],"files":["sprites/bike/"]})");
    const std::string output = temp / "out/AssetBundles/bike-android-1.0.0";
    ASSERT_EQ(RunPacker(assets + "/bundles/bike-android-1.0.0.json", assets, output), 0);

    std::string error;
    const auto archive = engine::ZipArchiveSource::Open(output, error);
    ASSERT_NE(archive, nullptr) << error;
    // The folder entry "sprites/bike/" brings in wheel.json, and the definition itself is stored
    // as bundle.json.
    EXPECT_EQ(archive->List(""),
              (std::vector<std::string>{"bundle.json", "scenes/Bike.json", "sprites/bike/wheel.json"}));
}

TEST(PackBundle, RefusesBadDefinitionsAndLeavesNoOutput)
{
    TempFolder temp;
    const std::string assets = temp / "assets";
    WriteFile(assets + "/scenes/Bike.json", "{}");
    // The three definitions fail for different reasons: a name that differs from the file's, a
    // scene that does not exist, and JSON that breaks off.
    WriteFile(assets + "/bundles/misnamed.json", R"({"name":"bike-android-1.0.0","scenes":["scenes/Bike.json"]})");
    WriteFile(assets + "/bundles/missing.json", R"({"name":"missing","scenes":["scenes/Nowhere.json"]})");
    WriteFile(assets + "/bundles/broken.json", "{\"name\":");
    for (const char* name : {"misnamed", "missing", "broken"})
    {
        const std::string output = temp / (std::string("out/") + name);
        EXPECT_EQ(RunPacker(assets + "/bundles/" + name + ".json", assets, output), 1) << name;
        EXPECT_FALSE(std::filesystem::exists(output)) << name;
    }
    EXPECT_EQ(RunPacker("only-one-argument", "", ""), 1);
}
