/*
 * Loads scenes and templates from fixture files and from JSON written inline, then compares the
 * resulting objects, fields, references and logged errors with what the text asked for. Every test
 * here builds an Application and a FixtureAssets before it touches a scene, so asset paths resolve
 * against the fixtures. Trouble comes back in two ways: as a failed return with an error string
 * when nothing usable came out, and as a log entry when one value was dropped and the rest stayed.
 * Tests that read the log keep a CaptureLog alive around the load.
 */
#include "engine/assets/SceneFile.h"

#include "Probe.h"

#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{

// The path has to lead to an object that carries a Probe. The checks are EXPECT because gtest's
// ASSERT macros return without a value, which a function returning a reference cannot do.
Probe& ProbeAt(const Scene& scene, std::string_view path)
{
    GameObject* object = scene.Find(path);
    EXPECT_NE(object, nullptr) << path;
    Probe* probe = object ? object->GetComponent<Probe>() : nullptr;
    EXPECT_NE(probe, nullptr) << path;
    return *probe;
}

} // namespace

TEST(SceneFile, NestedFixtureLoadsWithEveryFieldSet)
{
    Application app;
    FixtureAssets assets;
    CaptureLog log;
    auto scene = std::make_unique<Scene>("Nested");
    std::string error;
    ASSERT_TRUE(SceneFile::Load("Scenes/Nested.json", *scene, error)) << error;
    // Load can return true after dropping single fields, so an empty error log is needed as well
    // before the values below mean anything.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.records.empty() ? "" : log.records[0].message);

    GameObject& board = *scene->Find("Board");
    EXPECT_EQ(board.Tag(), "Player");
    EXPECT_EQ(board.Layer(), 5);
    GameObject& hand = *scene->Find("Board/Arm/Hand");
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(scene->Find("Board/Arm")->GetTransform().Position(), glm::vec3(1, 4, 0), 1e-5f)));

    Probe& p = ProbeAt(*scene, "Board");
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.count, 7);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "board");
    EXPECT_EQ(p.mode, ProbeMode::Fast);
    EXPECT_EQ(p.offset, glm::vec2(0.5f, -0.5f));
    // The channel is compared as a byte over 255: 128 / 255 is about 0.502, so a plain 0.5 would
    // miss the 1e-6 tolerance.
    EXPECT_NEAR(p.tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.area.height, 4.0f);
    EXPECT_EQ(p.values, (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(p.triple[2], 3.0f);
    EXPECT_FLOAT_EQ(p.settings.gain, 0.25f);
    EXPECT_EQ(p.settings.name, "inner");
    ASSERT_EQ(p.kinds.size(), 2u);
    // Types are compared by address, which relies on one TypeInfo object per type.
    EXPECT_EQ(p.kinds[0], &Probe::StaticType());
    EXPECT_EQ(p.kinds[1], &Transform::StaticType());

    // References have to end at the very objects Find and GetComponent return, even though Hand is
    // inactive and its probe disabled.
    EXPECT_EQ(p.target.Get(), &hand);
    EXPECT_EQ(p.other.Get(), hand.GetComponent<Probe>());
    EXPECT_FALSE(hand.GetComponent<Probe>()->Enabled());

    // The lines below dereference these six pointers, so a missing asset has to stop the test
    // here.
    ASSERT_TRUE(p.sprite && p.sheetSprite && p.clip && p.prefab && p.curveAsset && p.data);
    EXPECT_EQ(p.sprite->name, "dot");
    EXPECT_EQ(p.sprite->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(p.sheetSprite->rect.x, 20.0f);
    std::string textureError;
    // Pointer equality: the sheet sprite and a direct load of the strip share one Texture instead
    // of holding two copies.
    EXPECT_EQ(p.sheetSprite->texture, LoadAsset<Texture>("Sprites/strip", textureError));
    EXPECT_EQ(p.clip->name, "beep");
    EXPECT_GT(p.clip->Length(), 0.1f);
    EXPECT_EQ(p.prefab->Name(), "Star");
    // An eased curve rather than a straight line: 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125 =
    // 0.15625, where a line from 0 to 1 would give 0.25.
    EXPECT_FLOAT_EQ(p.curveAsset->Evaluate(0.25f), 0.15625f);
    EXPECT_NEAR(p.curve.Evaluate(1.5f), 1.0f, 1e-5f); // looped back to t = 0.5 of a straight line
    EXPECT_NE(p.data->text.find("rows"), std::string::npos);

    // The handlers sit on Board's probe but act on Hand's, so the counters are read there.
    p.onHit.Invoke();
    EXPECT_EQ(hand.GetComponent<Probe>()->hits, 1);
    EXPECT_EQ(hand.GetComponent<Probe>()->score, 5);
}

// References that point inside the template have to be redirected into each copy, while edits to a
// copy and its destruction must leave the template and the other copies as they were.
TEST(SceneFile, InstantiatedTemplateIsAnIndependentLiveCopy)
{
    Application app;
    FixtureAssets assets;
    std::string error;
    const std::shared_ptr<GameObject> star = LoadAsset<GameObject>("Templates/Star", error);
    ASSERT_TRUE(star) << error;
    // Events() is static and shared by all probes, so an Awake run while loading would show up
    // here.
    EXPECT_TRUE(Probe::Events().empty()); // a template is never live

    GameObject& copy = Instantiate(*star);
    GameObject& second = Instantiate(*star);
    EXPECT_EQ(copy.Name(), "Star(Clone)");
    Probe& copied = *copy.GetComponent<Probe>();
    EXPECT_EQ(copied.target.Get(), copy.FindChild("Glow"));
    EXPECT_EQ(copied.other.Get(), copy.FindChild("Glow")->GetComponent<Probe>());
    // No frame has run yet, so Instantiate itself has to wake the copy, and do so in the active
    // scene.
    EXPECT_EQ(copied.awakeScene, app.ActiveScene().Name());

    copied.label = "changed";
    EXPECT_EQ(star->GetComponent<Probe>()->label, "star");
    EXPECT_EQ(second.GetComponent<Probe>()->label, "star");
    // The frame after Destroy gives the removal time to take effect before the template and the
    // second copy are checked for lost references.
    Destroy(copy);
    app.Frame();
    EXPECT_EQ(star->GetComponent<Probe>()->target.Get(), star->FindChild("Glow"));
    EXPECT_EQ(second.GetComponent<Probe>()->target.Get(), second.FindChild("Glow"));
}

// A file that is not JSON or not a scene is refused as a whole. A fault within one object costs
// only that part: object A still exists, B loads after it, and one error is logged.
TEST(SceneFile, BadFilesLogTheirErrorAndTheRestLoads)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* logged; // the line names the file, then the object, then the problem
        // Picks where the message is looked for: false means the error string of Parse, true means
        // the log.
        bool loads;
    };
    const Case cases[] = {
        {"bad JSON", R"({"objects": [)", "bad.json: not valid JSON at line 1, column 14 (end of file)", false},
        {"bad JSON further down", "{\n  \"objects\": [\n    {\"name\": 3 4}]}",
         "bad.json: not valid JSON at line 3, column 16", false},
        {"not a scene", R"([1, 2])", "bad.json: expected {\"objects\"", false},
        {"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}, {"name": "B"}]})",
         "bad.json: A: unknown class Nope", true},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"nope": 1}}]}, {"name": "B"}]})",
         "bad.json: A: Probe has no field nope", true},
        {"wrong field type",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"speed": "x"}}]},
                         {"name": "B"}]})",
         "bad.json: A: Probe.speed: expected a number", true},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"target": {"ref": "Gone"}}}]},
                         {"name": "B"}]})",
         "bad.json: A: Probe.target: no object at Gone", true},
        {"component not on the object",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe",
                "fields": {"other": {"ref": "B", "component": "Probe"}}}]}, {"name": "B"}]})",
         "bad.json: A: Probe.other: B has no Probe", true},
        {"asset path leaving the roots",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"sprite": "../secret"}}]},
                         {"name": "B"}]})",
         "bad.json: A: Probe.sprite: resource path '../secret' leaves the asset roots", true},
        {"absolute asset path",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"clip": "/etc/passwd"}}]},
                         {"name": "B"}]})",
         "leaves the asset roots", true},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"sprite": "Sprites/none"}}]},
                         {"name": "B"}]})",
         "bad.json: A: Probe.sprite: no asset Sprites/none", true},
        {"handler naming an unknown operation",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe",
                "fields": {"onHit": [{"target": {"ref": "A", "component": "Probe"}, "operation": "Nope"}]}}]},
                {"name": "B"}]})",
         "Probe has no operation Nope", true},
        {"bad object member", R"({"objects": [{"name": "A", "active": "yes"}, {"name": "B"}]})",
         "bad.json: A: active has the wrong type", true},
        {"bad transform", R"({"objects": [{"name": "A", "transform": {"position": "here"}}, {"name": "B"}]})",
         "bad.json: A: transform position: expected", true},
    };
    // The application, assets and log are built anew for each case, so the error count below
    // belongs to that case alone.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Application app;
        FixtureAssets assets;
        CaptureLog log;
        auto scene = std::make_unique<Scene>("Bad");
        std::string error;
        const bool loaded = SceneFile::Parse(c.text, "bad.json", *scene, error);
        EXPECT_EQ(loaded, c.loads);
        if (!loaded)
        {
            EXPECT_NE(error.find(c.logged), std::string::npos) << error;
            continue;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << (log.records.empty() ? "" : log.records[0].message);
        // Exactly one entry: a dropped value must not set off further errors.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        ASSERT_NE(scene->Find("A"), nullptr);
        ASSERT_NE(scene->Find("B"), nullptr);
        // A has no Probe in the cases of the unknown class, the bad object member and the bad
        // transform, so they skip this check.
        if (Probe* probe = scene->Find("A")->GetComponent<Probe>())
        {
            EXPECT_FLOAT_EQ(probe->speed, 1.0f); // a bad value leaves the default
        }
        // Running two frames shows that a scene with a dropped part can still go live. The pointer
        // is moved from here, so B is looked up through the application afterwards.
        app.ActivateScene(std::move(scene));
        app.RunFrames(2);
        EXPECT_NE(app.ActiveScene().Find("B"), nullptr);
    }
}

// Handlers are checked one by one: entries 1 and 3 of the list are dropped, and 0, 2 and 4 stay in
// their order.
TEST(SceneFile, HandlersWithSeveralArgumentsLoadAndABadOneIsDroppedWithWhereItWas)
{
    Application app;
    FixtureAssets assets;
    CaptureLog log;
    const char* text = R"({"objects": [{"name": "Stage", "children": [{"name": "Castanet", "components": [
        {"class": "Probe", "fields": {"onHit": [
            {"target": {"ref": "Stage/Castanet", "component": "Probe"}, "operation": "Shake", "arguments": [3.8, 0.1]},
            {"target": {"ref": "Stage/Castanet", "component": "Probe"}, "operation": "Shake", "arguments": [3.8]},
            {"target": {"ref": "Stage/Castanet", "component": "Probe"}, "operation": "Hit"},
            {"target": {"ref": "Stage/Castanet", "component": "Probe"}, "operation": "Shake",
             "arguments": [3.8, "hard"]},
            {"target": {"ref": "Stage/Castanet", "component": "Probe"}, "operation": "Shake", "arguments": [2, 0.5]}
        ]}}]}]}]})";
    auto scene = std::make_unique<Scene>("Castanet");
    std::string error;
    ASSERT_TRUE(SceneFile::Parse(text, "Scenes/Castanet.json", *scene, error)) << error;
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The entry in brackets counts from 0 while the argument number counts from 1, so "[3]" with
    // "argument 2" is the fourth handler and its "hard".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Castanet.json: Stage/Castanet: Probe.onHit: [1]: Probe.Shake "
                                              "takes 2 arguments, not 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Castanet.json: Stage/Castanet: Probe.onHit: [3]: Probe.Shake: "
                                              "argument 2: expected a number"));
    Probe& probe = ProbeAt(*scene, "Stage/Castanet");
    probe.onHit.Invoke();
    // Shake notes tenths: 3.8 and 0.1 give "38 1", and 2 and 0.5 give "20 5". Either dropped
    // handler would have added a third entry.
    EXPECT_EQ(probe.shakes, (std::vector<std::string>{"38 1", "20 5"}));
    EXPECT_EQ(probe.hits, 1);
}

TEST(SceneFile, UnreadableFilesAndBadTemplatesFailWithTheirReason)
{
    Application app;
    FixtureAssets assets;
    std::string error;
    Scene scene("x");
    EXPECT_FALSE(SceneFile::Load("Scenes/Nope.json", scene, error));
    EXPECT_NE(error.find("Scenes/Nope.json"), std::string::npos) << error;
    // The message has to be the one about the roots, so the path is refused for its form and not
    // reported as a missing file.
    EXPECT_FALSE(SceneFile::Load("../tests/fixtures/Scenes/First.json", scene, error));
    EXPECT_NE(error.find("leaves the asset roots"), std::string::npos) << error;
    // A template becomes a single GameObject, so two roots leave nothing to return and the result
    // is null.
    EXPECT_EQ(SceneFile::ParseTemplate(R"({"objects": [{"name": "A"}, {"name": "B"}]})", "two.json", error), nullptr);
    EXPECT_NE(error.find("two.json: a template has exactly one root object"), std::string::npos) << error;
}

// The template's prefab field names the template itself. Following it would load without end, so
// that field stays null and is logged while the template around it still loads.
TEST(SceneFile, TemplateThatContainsItselfIsRefused)
{
    Application app;
    FixtureAssets assets;
    CaptureLog log;
    std::string error;
    const auto loop = LoadAsset<GameObject>("Templates/Loop", error);
    ASSERT_TRUE(loop) << error;
    EXPECT_EQ(loop->GetComponent<Probe>()->prefab, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Templates/Loop.json: Loop: Probe.prefab: asset Templates/Loop refers to itself"));
}
