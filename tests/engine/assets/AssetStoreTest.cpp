/*
 * Checks how assets are loaded, shared, swept and refused, using real files on disk. Except for
 * the two tests about the built-in assets, each test starts with a FixtureAssets, which leaves the
 * fixture folder as the only source and empties the store. Tests that need files of their own
 * mount a TempAssets folder over it, declared second so that it is destroyed first. Sources,
 * cached assets, the label painter and the environment are shared by the whole process, so a
 * change must be undone before the next test.
 */
#include "Probe.h"

#include "engine/assets/ImageFile.h"
#include "engine/assets/ShapeSprite.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace
{

// Keeps the order of the input, so comparing the result also checks the order in which assets were
// listed. The pointers must not be null.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Sprite>>& sprites)
{
    std::vector<std::string> out;
    for (const auto& s : sprites)
        out.push_back(s->name);
    return out;
}

// A fresh folder of asset files, deleted afterwards.
struct TempAssets
{
    // Seed and test name keep the folders of different tests apart. The name comes from the
    // running test, so a TempAssets can only be made inside one.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("zimbrel-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only Sprites is created. Write does not make folders, so a test writing elsewhere, such as
    // to Texts, has to create that folder first.
    TempAssets() { std::filesystem::create_directories(root / "Sprites"); }
    ~TempAssets()
    {
        // The overload taking an error code does not throw on a failed delete, which in a
        // destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Write(const std::string& path, const std::string& bytes) const
    {
        // Binary mode keeps PNG bytes as they are on platforms that translate line ends. The
        // stream is a temporary, so the file is closed when the statement ends.
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
};

struct NamedCurve
{
    std::string name;
    Curve curve;
    static void DescribeRecord(RecordBuilder<NamedCurve>& record)
    {
        record.Field("name", &NamedCurve::name).Field("curve", &NamedCurve::curve);
    }
};

// The target of the data asset test. The default of -1 differs from the 1 in the file, so the test
// can tell that current was really read.
struct CurveTable
{
    int current = -1;
    std::vector<NamedCurve> eases;
    static void DescribeRecord(RecordBuilder<CurveTable>& record)
    {
        record.Field("current", &CurveTable::current).Field("eases", &CurveTable::eases);
    }
};

} // namespace

TEST(AssetStore, LoadsOnceSharesAndSweepsWhatNobodyHolds)
{
    FixtureAssets assets;
    std::string error;
    std::shared_ptr<Sprite> dot = AssetStore::Load<Sprite>("Sprites/dot", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(AssetStore::Load<Sprite>("Sprites/dot"), dot);
    // A weak pointer watches the texture without holding it. A shared one would keep it alive
    // through the last sweep and change the count there.
    std::weak_ptr<Texture> texture = dot->texture;
    EXPECT_EQ(AssetStore::Load<Texture>("Sprites/dot"), dot->texture); // the drawn texture is shared

    auto clip = AssetStore::Load<AudioClip>("Sounds/beep");
    EXPECT_EQ(AssetStore::UnloadUnused(), 0u); // everything is still held
    clip.reset();
    // Only the clip goes: dot is still held here, and the texture is held through it.
    EXPECT_EQ(AssetStore::UnloadUnused(), 1u);
    EXPECT_TRUE(AssetStore::IsLoaded("Sprites/dot"));

    dot.reset();
    EXPECT_EQ(AssetStore::UnloadUnused(), 2u); // the sprite, then the texture only it held
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(AssetStore::LoadedCount(), 0u);
}

// Ownership runs in a chain from template to sprite to texture. While the test holds the template
// nothing may go; once it lets go, a single sweep must follow the chain to its end and count all
// three.
TEST(AssetStore, SweepReleasesWhatAReleasedTemplateHeld)
{
    FixtureAssets assets;
    std::shared_ptr<GameObject> holder = AssetStore::Load<GameObject>("Templates/Holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(AssetStore::LoadedCount(), 3u); // the template, its sprite and the sprite's texture
    EXPECT_EQ(AssetStore::UnloadUnused(), 0u);
    holder.reset();
    EXPECT_EQ(AssetStore::UnloadUnused(), 3u);
    EXPECT_EQ(AssetStore::LoadedCount(), 0u);
}

TEST(AssetStore, LoadAllFollowsTheStoreOrder)
{
    FixtureAssets assets;
    // The expected order is not alphabetical, so sorting the result by name would fail here. A
    // sheet contributes its sprites and not itself: pair appears as left and right.
    EXPECT_EQ(Names(AssetStore::LoadAll<Sprite>("Sprites")),
              (std::vector<std::string>{"dot", "strip", "left", "right"}));
    EXPECT_EQ(Names(AssetStore::LoadAll<Sprite>("Sprites/pair")), (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(Names(AssetStore::LoadAll<Sprite>("Sprites/dot")), (std::vector<std::string>{"dot"}));
    EXPECT_EQ(AssetStore::LoadAll<GameObject>("Templates").size(), 3u);
    EXPECT_TRUE(AssetStore::LoadAll<Curve>("Nowhere").empty());
    // A sprite inside a sheet is addressed by the sheet's path followed by the sprite's own name.
    const auto left = AssetStore::Load<Sprite>("Sprites/pair/left");
    const auto right = AssetStore::Load<Sprite>("Sprites/pair/right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->texture, right->texture); // one texture for the sheet
    EXPECT_EQ(right->pivot, glm::vec2(0.0f, 0.0f));
}

TEST(AssetStore, FirstMountedSourceWinsWhateverTheForm)
{
    FixtureAssets assets;
    TempAssets overlay;
    // Unequal sides show up a swap of width and height, and the plain green gives the last check a
    // known pixel value.
    Texture picture(3, 2, Color(0, 1, 0, 1));
    std::string png;
    std::string error;
    ASSERT_TRUE(ImageFile::EncodePng(picture, png, error));
    overlay.Write("Sprites/dot.png", png);
    // Mounted before anything is loaded, so no dot from the fixtures can already be in the store.
    // The 3 by 2 size below shows that the overlay's picture was taken.
    AssetFiles::Mount(std::make_shared<DirectorySource>(overlay.root.string()));
    const auto dot = AssetStore::Load<Sprite>("Sprites/dot", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(dot->texture->Width(), 3);
    EXPECT_EQ(dot->rect.height, 2.0f);
    EXPECT_FLOAT_EQ(dot->texture->GetPixel(1, 1).g, 1.0f);
}

TEST(AssetStore, RefusedMissingAndBadAssetsSayWhy)
{
    FixtureAssets assets;
    TempAssets overlay;
    overlay.Write("Sprites/broken.png", "not a png at all");
    overlay.Write("Sprites/bad.sprite.json", "{\"shape\": ");
    overlay.Write("Sprites/bad.sheet.json", R"({"texture": "Sprites/none", "sprites": []})");
    // This rect spans x from 30 to 50 and y from 0 to 20, which the strip texture must be too
    // small to contain.
    overlay.Write("Sprites/wide.sheet.json", R"({"texture": "Sprites/strip", "sprites": [{"name": "a",
                                                 "rect": [30, 0, 20, 20]}]})");
    // A top of -1 is out of bounds whatever the size of the texture.
    overlay.Write("Sprites/cut.sprite.json", R"({"texture": "Sprites/strip", "rect": [0, -1, 4, 4]})");
    AssetFiles::Mount(std::make_shared<DirectorySource>(overlay.root.string()));
    struct Case
    {
        const char* path;
        const char* reason;
    };
    // Each reason is searched for as a part of the error, so text around it may change. The first
    // four paths are refused for their form: a parent step, an absolute path, a backslash and an
    // empty path. Sprites/bad matches both a sprite and a sheet file, and the error must name the
    // sprite file.
    const Case cases[] = {
        {"../fixtures/Sprites/dot", "leaves the asset roots"},
        {"/etc/hostname", "leaves the asset roots"},
        {"Sprites\\dot", "leaves the asset roots"},
        {"", "leaves the asset roots"},
        {"Sprites/none", "no asset Sprites/none"},
        {"Sprites/broken", "Sprites/broken.png: not a readable image"},
        {"Sprites/bad", "Sprites/bad.sprite.json: not valid JSON"},
        {"Sprites/pair/middle", "sheet Sprites/pair has no sprite middle"},
        {"Sprites/wide/a", "Sprites/wide.sheet.json: sprites[0]: sprite a: rect lies outside its texture"},
        {"Sprites/cut", "Sprites/cut.sprite.json: sprite cut: rect lies outside its texture"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(AssetStore::Load<Sprite>(c.path, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Capturing starts only now because the calls above return their reason in a string. The calls
    // below pass no string, and their failures are looked for in the log.
    CaptureLog log;
    EXPECT_EQ(AssetStore::Load<AudioClip>("Sounds/none"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load Sounds/none: no asset Sounds/none"));
    // A folder with bad files still gives the good ones, and logs each bad one.
    EXPECT_EQ(Names(AssetStore::LoadAll<Sprite>("Sprites")),
              (std::vector<std::string>{"dot", "strip", "left", "right"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/broken.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/bad.sprite.json"));
    // The bad sheet can only be seen here, since loading Sprites/bad by path reports the sprite
    // file of the same name.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/bad.sheet.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/wide.sheet.json"));
}

TEST(AssetStore, ALinkInAnAssetFolderPointingOutOfItIsRefused)
{
    FixtureAssets assets;
    TempAssets overlay;
    // The outside folder's path begins with the full text of the root's path. A check that only
    // compared leading characters would take it for a folder inside the root.
    const std::filesystem::path outside = overlay.root.string() + "-outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "not for the asset store";
    std::filesystem::create_directories(overlay.root / "Texts");
    overlay.Write("Texts/inside.txt", "fine");
    // Three kinds of link are tried: a file link leading out, a folder link leading out with an
    // ordinary file behind it, and a file link that stays inside.
    std::filesystem::create_symlink(outside / "secret.txt", overlay.root / "Texts/leak.txt");
    std::filesystem::create_directory_symlink(outside, overlay.root / "Out");
    std::filesystem::create_symlink(overlay.root / "Texts/inside.txt", overlay.root / "Texts/alias.txt");
    AssetFiles::Mount(std::make_shared<DirectorySource>(overlay.root.string()), true);
    for (const char* path : {"Texts/leak.txt", "Out/secret.txt"})
    {
        SCOPED_TRACE(path);
        std::string bytes, error;
        EXPECT_FALSE(AssetFiles::Read(path, bytes, error));
        EXPECT_NE(error.find("leaves the asset root"), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty());
    }
    std::string bytes, error;
    EXPECT_TRUE(AssetFiles::Read("Texts/alias.txt", bytes, error)) << "a link that stays inside is fine: " << error;
    EXPECT_EQ(bytes, "fine");
    // TempAssets deletes only its own root, and removing a link there leaves its target alone, so
    // this folder has to be removed by hand.
    std::filesystem::remove_all(outside);
}

TEST(AssetStore, DataAssetReadsARecordThroughItsFieldTable)
{
    FixtureAssets assets;
    CurveTable table;
    std::string error;
    ASSERT_TRUE(AssetStore::LoadData("Data/eases", table, error)) << error;
    EXPECT_EQ(table.current, 1);
    ASSERT_EQ(table.eases.size(), 3u);
    EXPECT_EQ(table.eases[1].name, "FromFile");
    // At a quarter of the way the flat-ended curve gives 3/16 - 1/32 = 0.15625 while a straight
    // one gives 0.25, so the two checks tell the curves apart.
    EXPECT_FLOAT_EQ(table.eases[1].curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(table.eases[2].curve.Evaluate(0.25f), 0.25f);

    // A bad member names the file and the member, and leaves what was there.
    EXPECT_FALSE(AssetStore::LoadData("Data/table", table, error));
    EXPECT_NE(error.find("Data/table.json: unknown field rows"), std::string::npos) << error;
    EXPECT_EQ(table.eases.size(), 3u);
    EXPECT_FALSE(AssetStore::LoadData("Data/none", table, error));
    EXPECT_NE(error.find("no asset Data/none"), std::string::npos) << error;
}

TEST(AssetStore, BuiltInPlaceholderPicturesAndCurvesLoadCleanly)
{
    // No FixtureAssets here, as the built-in assets are the subject; the store is therefore
    // emptied by hand at both ends of the test.
    AssetFiles::ResetToDefault();
    AssetStore::Clear();
    // Words are drawn by the renderer's painter, which these tests do not link: a label marks its middle here, so a
    // picture that is only words (a calculator's digit, a title tinted by the card) still counts as showing something.
    ShapeSprite::SetLabelPainter([](Texture& texture, const ShapeLabel& label)
                                 { texture.SetPixel(texture.Width() / 2, texture.Height() / 2, label.color); });
    CaptureLog log;
    const auto sprites = AssetStore::LoadAll<Sprite>("Sprites");
    // The painter is shared state, so it is taken out as soon as the sprites are loaded.
    ShapeSprite::SetLabelPainter(nullptr);
    EXPECT_GE(sprites.size(), 6u);
    for (const auto& sprite : sprites)
    {
        SCOPED_TRACE(sprite->name);
        // Empty on purpose: a grip drawn by its children, a touch zone, a display's bare background.
        if (sprite->name == "cup_grip" || sprite->name == "touch_area" || sprite->name == "number_bg")
            continue;
        // Rings, veils, glints and scattered sparkles may be empty in the middle: look over the whole picture.
        const int x0 = static_cast<int>(sprite->rect.x);
        // The scan stays within the sprite's rect, because a texture may be shared by a whole
        // sheet and a neighbour's pixels must not count.
        const int y0 = static_cast<int>(sprite->rect.y);
        const int w = static_cast<int>(sprite->rect.width);
        const int h = static_cast<int>(sprite->rect.height);
        float most = 0.0f;
        // Reads every second row and stops after the first one with an alpha above 0.05. An empty
        // rect leaves most at 0 and fails the check.
        for (int y = y0; y < y0 + h && most <= 0.05f; y += 2)
            for (const Color& c : sprite->texture->GetPixels(x0, y, w, 1))
                most = std::max(most, c.a);
        EXPECT_GT(most, 0.05f); // every placeholder shows something
    }
    const auto curves = AssetStore::LoadAll<Curve>("Curves");
    EXPECT_GE(curves.size(), 3u);
    // An ease has to start at 0 and end at 1, or whatever it drives would jump at the ends.
    for (const auto& curve : curves)
    {
        EXPECT_NEAR(curve->Evaluate(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, 1e-6f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.records.empty() ? "" : log.records[0].message);
    AssetStore::Clear();
}

TEST(AssetFiles, TheBuiltInRootIsFoundFromAnyWorkingFolder)
{
    const char* env = std::getenv("ZIMBREL_ASSETS");
    // Copied before the variable is removed, since the pointer from getenv may not survive that.
    // The later test of env keeps a variable that was unset from coming back as an empty one.
    const std::string saved = env ? env : "";
    unsetenv("ZIMBREL_ASSETS");
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path("/");
    const std::string root = engine::AssetFiles::BuiltInRoot();
    // Folder and variable are restored before the check, so a failure does not disturb later
    // tests.
    std::filesystem::current_path(here);
    if (env)
        setenv("ZIMBREL_ASSETS", saved.c_str(), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(root) / "BuildList.json")) << root;
}
