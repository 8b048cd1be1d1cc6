/*
 * Checks how physics settings are read from JSON, and how layers, ignored pairs and materials are
 * then looked up. The tests load either the project's own file or a temporary one, then inspect
 * the shared current settings and the captured log. Loading reports false on any bad part, but the
 * good parts still take effect and the bad ones leave the defaults. The last test reads material
 * fields, which accept a material's name or an inline record.
 */
#include "engine/physics2d/PhysicsSettings.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeInfo.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace
{
class PhysicsSettingsTest : public ::testing::Test
{
protected:
    // The settings outlive a test, so they are put back here. Removing the file does no harm when
    // none was written, as remove then returns false.
    ~PhysicsSettingsTest() override
    {
        PhysicsSettings::ResetToDefaults();
        std::filesystem::remove(_path);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Each call replaces the earlier text.
    std::string Write(const std::string& text)
    {
        std::ofstream(_path) << text;
        return _path.string();
    }
    CaptureLog log;

private:
    std::filesystem::path _path = std::filesystem::temp_directory_path() / "zimbrel_physics_settings_test.json";
};
} // namespace

TEST_F(PhysicsSettingsTest, TheAuthoredFileLoads)
{
    // Without a path the default settings file is loaded, so this test depends on that file's
    // content and must follow its edits.
    ASSERT_TRUE(PhysicsSettings::Load());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Paint"), 12);
    // An unknown name adds no bit: layers 0 and 12 give 1 + 4096 = 4097.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Paint", "NoSuchLayer"}), 1 | (1 << 12));
    const PhysicsSettings& s = PhysicsSettings::Current();
    EXPECT_FALSE(s.LayersCollide(LayerMask::NameToLayer("Background"), LayerMask::NameToLayer("Props")));
    EXPECT_TRUE(s.LayersCollide(LayerMask::NameToLayer("Props"), LayerMask::NameToLayer("Ground")));
    EXPECT_EQ(s.gravity2D, glm::vec2(0.0f, -9.81f));
    // Must stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(s.FindMaterial("Bouncy"));
    EXPECT_GT(s.FindMaterial("Bouncy")->Bounciness(), 1.0f);
}

TEST_F(PhysicsSettingsTest, BadFilesLogTheFileAndKeepDefaults)
{
    // A faulty text and a part of the message it must cause.
    struct Case
    {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"layers": "Default"})", "layers: expected a list"},
        {R"({"ignoredLayerPairs": [["Default", "Nowhere"]]})", "pair 0 does not name two known layers"},
        {R"({"gravity2D": [0]})", "gravity2D: expected [x, y]"},
        {R"({"materials": {"Soft": {"friction": "lots"}}})", "Soft needs numbers"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Drops the previous row's messages, which could otherwise satisfy the checks below.
        log.Clear();
        const std::string path = Write(c.text);
        EXPECT_FALSE(PhysicsSettings::Load(path));
        // The message must begin its text with the file's path, so that an author can tell which
        // file is wrong.
        EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": ")) << (log.records.empty() ? "" : log.records[0].message);
        EXPECT_TRUE(log.Contains(c.logged));
        // A rejected value must leave the default, not zero or something half read.
        EXPECT_EQ(PhysicsSettings::Current().gravity2D, glm::vec2(0.0f, -9.81f));
        EXPECT_TRUE(PhysicsSettings::Current().LayersCollide(0, 0));
    }
    log.Clear();
    EXPECT_FALSE(PhysicsSettings::Load("/nonexistent/physics.json"));
    EXPECT_TRUE(log.Contains("/nonexistent/physics.json: cannot read"));
}

TEST_F(PhysicsSettingsTest, GoodPartsOfAPartlyBadFileStay)
{
    // Gravity has the wrong type; layers and pairs are valid.
    const std::string path = Write(R"({"layers": ["Default", "Sky"], "gravity2D": "down",
                                       "ignoredLayerPairs": [["Sky", "Default"]]})");
    EXPECT_FALSE(PhysicsSettings::Load(path));
    EXPECT_EQ(LayerMask::NameToLayer("Sky"), 1);
    // Sky is layer 1 and Default layer 0. The file names the pair as (1, 0) and this asks for (0,
    // 1), so the order within a pair does not matter.
    EXPECT_FALSE(PhysicsSettings::Current().LayersCollide(0, 1));
    EXPECT_EQ(PhysicsSettings::Current().gravity2D, glm::vec2(0.0f, -9.81f));
}

TEST_F(PhysicsSettingsTest, MaterialFieldsReadNamesOrRecords)
{
    PhysicsSettings::Current().AddMaterial(PhysicsMaterial2D::Create("Rubber", 0.8f, 0.9f));
    // Resolves no objects or components, which is enough because materials are looked up in the
    // settings instead.
    struct NoContext final : FieldContext
    {
        std::string_view File() const override { return "scene.json"; }
        GameObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
        Component* ResolveComponent(std::string_view, const TypeInfo&, std::string&) override { return nullptr; }
    } context;
    std::shared_ptr<PhysicsMaterial2D> material;
    std::string error;
    using Codec = FieldCodec<std::shared_ptr<PhysicsMaterial2D>>;
    // A JSON string is taken as the name of a material in the current settings.
    ASSERT_TRUE(Codec::Read("Rubber", material, context, error));
    EXPECT_EQ(material, PhysicsSettings::Current().FindMaterial("Rubber")); // shared, not copied
    // A JSON object makes a material from its own values, with no name to register.
    ASSERT_TRUE(
        Codec::Read(nlohmann::json::parse(R"({"friction": 0.1, "bounciness": 1.6})"), material, context, error));
    EXPECT_FLOAT_EQ(material->Bounciness(), 1.6f);
    // An unknown name fails with a message and creates no material in its place.
    EXPECT_FALSE(Codec::Read("Nothing", material, context, error));
    EXPECT_EQ(error, "no physics material named Nothing");
    // An unknown key is refused, so a misspelt field does not silently yield a default material.
    EXPECT_FALSE(Codec::Read(nlohmann::json::parse(R"({"stickiness": 1})"), material, context, error));
}
