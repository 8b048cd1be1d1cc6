/*
 * Runs AppRunner headless on small JSON scripts written to a folder of the test's own, then checks
 * the exit code, the log, the screenshots and the engine state left behind. The usual order is
 * Write, Line, Start, BuildFixture, Run: Start reads the script and reports a bad one through its
 * error string, and Run plays the steps against the scene built in between. Screen size, sorting
 * layers and recorded touches are shared by the whole process, so SetUp and TearDown put them in a
 * known state around each test. Recorder sits in the fixture scene to witness the input and to
 * trigger a scene change.
 */
#include "app/AppRunner.h"

#include "app/ScriptPlayer.h"
#include "engine/assets/AssetFiles.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

// Remembers where fingers first touched and switches to the scene "Next" after a number of frames.
struct Recorder : engine::Behaviour
{
    // Static, so a test can read the presses without finding the object. It outlives the scene,
    // which is why SetUp clears it.
    static inline std::vector<glm::vec2> pressed;
    // The count below starts at 1, so -1 is not reached and means no switch.
    int switchAfter = -1;
    int frames = 0;
    void Update() override
    {
        for (const auto& t : engine::Input::Touches())
            if (t.phase == engine::TouchPhase::Began)
                pressed.push_back(t.position);
        // Counted before it is compared: with 5, the fifth Update makes the scene. Equality rather
        // than >= keeps later frames from making it again.
        if (++frames == switchAfter)
            engine::Application::Current().CreateScene("Next");
    }
    // Recorder has no type information of its own and answers with that of its base.
    const engine::TypeInfo& Type() const override { return engine::Behaviour::StaticType(); }
};

class AppRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side apart, and the test's name
        // does the same for tests within one process.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("app_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // The pixel positions expected in these tests depend on this size.
        engine::Screen::SetSize(400, 300);
        engine::SortingLayers::SetNames({"Default"});
        Recorder::pressed.clear();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        engine::SortingLayers::Unload();
        engine::Screen::Reset();
    }

    // Puts a file in the test's folder and returns its full path. A name with subfolders needs
    // them to exist already, as opening a stream creates no directories.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before anyone gets the path.
        std::ofstream(path) << text;
        return path;
    }

    CommandLine Line(const std::string& script)
    {
        CommandLine line;
        line.headless = true;
        line.script = script;
        return line;
    }

    // A camera and a red button whose centre is world (1, 0.5): screen pixel (300, 200).
    static void BuildFixture(engine::Application& app, int switchAfter = -1)
    {
        // The scene comes first because the objects created below are meant to live in it.
        app.CreateScene("Fixture");
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag(engine::Camera::MAIN_TAG);
        camera.GetTransform().SetPosition({0, 0, -10});
        // Half the view's height in world units: 3 units over 300 pixels make 100 pixels a unit.
        // World (1, 0.5) is therefore 100 right of and 50 above the screen's centre (200, 150),
        // which gives (300, 200).
        camera.AddComponent<engine::Camera>().orthographicSize = 1.5f;
        engine::GameObject& button = engine::GameObject::Create("Panel");
        // Being a child of Panel, it can be named in a script as "Button" or by its path
        // "Panel/Button".
        engine::GameObject& child = engine::GameObject::Create("Button", &button.GetTransform());
        child.GetTransform().SetPosition({1.0f, 0.5f, 0});
        auto& sprite = child.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = std::make_shared<engine::Sprite>();
        // One plain red, so a single pixel read from the picture tells whether the button was
        // drawn.
        sprite.sprite->texture = std::make_shared<engine::Texture>(40, 40, engine::Color{1, 0, 0, 1});
        sprite.sprite->rect = {0, 0, 40, 40};
        engine::GameObject::Create("Hidden").SetActive(false);
        engine::GameObject::Create("Recorder").AddComponent<Recorder>().switchAfter = switchAfter;
    }

    static std::vector<unsigned char> ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

// One run covers both ways of naming an object, two fingers and the expectations that hold. The
// rotation step asks for 360 degrees of an unturned button, so angles have to be compared around
// the circle. The near step passes because (310, 195) is about 11.2 pixels from (300, 200), inside
// the 15 allowed.
TEST_F(AppRunnerTest, ScriptTapsAnObjectByNameTakesAScreenshotAndChecksTheScene)
{
    const std::string shot = (dir / "tap.png").string();
    const std::string script = Write("tap.json", R"({"steps": [
        {"wait": {"frames": 2}},
        {"tap": "Button"},
        {"tap": "Panel/Button", "finger": 1},
        {"screenshot": ")" + shot + R"("},
        {"expect": {"scene": "Fixture"}},
        {"expect": {"active": "Panel/Button"}},
        {"expect": {"inactive": "Hidden"}},
        {"expect": {"rotation": "Panel/Button", "degrees": 360, "within": 1}},
        {"expect": {"near": "Button", "x": 310, "y": 195, "within": 15}}
    ]})");
    AppRunner runner(Line(script));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    BuildFixture(runner.App());
    EXPECT_EQ(runner.Run(), 0);
    // Both taps name the same button, so there are two presses at one place, told apart by finger.
    ASSERT_EQ(Recorder::pressed.size(), 2u);
    EXPECT_NEAR(Recorder::pressed[0].x, 300.0f, 0.01f);
    EXPECT_NEAR(Recorder::pressed[0].y, 200.0f, 0.01f);
    ASSERT_EQ(engine::Input::TouchCount(), 2);
    for (const auto& touch : engine::Input::Touches())
        EXPECT_EQ(touch.phase, engine::TouchPhase::Ended); // each tap lifted on the frame after its press

    const auto png = ReadFile(shot);
    // A PNG opens with an 8-byte signature, then 4 bytes of length, 4 of chunk type, 4 of width
    // and 4 of height: 24 bytes that must be there before they are indexed below.
    ASSERT_GT(png.size(), 24u);
    // The signature's first byte is not a letter; the name follows in bytes 1 to 3.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // Width is big-endian in bytes 16 to 19. The low two are enough for sizes below 65536: 1 * 256
    // + 144 = 400. Height follows in bytes 20 to 23, with 1 * 256 + 44 = 300.
    EXPECT_EQ((png[18] << 8) | png[19], 400); // IHDR width
    EXPECT_EQ((png[22] << 8) | png[23], 300);
    const auto screen = runner.Render().ScreenCapture();
    ASSERT_TRUE(screen);
    EXPECT_GT(screen->GetPixel(300, 200).r, 0.95f); // the button as the screenshot saw it
}

// Start accepts each of these scripts, since they are well formed; it is Run that returns 1 and
// logs why. The cases cover wrong states, names that match no active object, and a wait that runs
// out of time.
TEST_F(AppRunnerTest, FailedExpectationFailsTheRunWithItsReason)
{
    struct Case
    {
        const char* step;
        const char* message;
    };
    const Case cases[] = {
        {R"({"expect": {"scene": "Top"}})", "expected the scene 'Top' but the loaded scene is 'Fixture'"},
        {R"({"expect": {"active": "Hidden"}})", "expected 'Hidden' to be active, but it is inactive"},
        {R"({"expect": {"active": "Nobody"}})", "there is no such object"},
        {R"({"tap": "Nobody"})", "no active object 'Nobody' to tap"},
        {R"({"expect": {"rotation": "Button", "degrees": 90, "within": 5}})", "expected 'Button' at 90"},
        {R"({"expect": {"near": "Button", "x": 100, "y": 100, "within": 20}})", "expected 'Button' near (100"},
        {R"({"expect": {"near": "Nobody", "x": 1, "y": 1, "within": 1}})", "no active object 'Nobody' to measure"},
        {R"({"wait": {"scene": "Never", "timeout": 0.1}})", "scene 'Never' was not loaded in time"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // The leading wait is step 1, which makes the step under test number 2, the number the log
        // has to give.
        const std::string script =
            Write("fail.json", std::string(R"({"steps": [{"wait": {"frames": 1}}, )") + c.step + "]}");
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        engine::CaptureLog log;
        AppRunner runner(Line(script));
        std::string error;
        ASSERT_TRUE(runner.Start(error)) << error;
        BuildFixture(runner.App());
        EXPECT_EQ(runner.Run(), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_TRUE(log.Contains("step 2"));
    }
}

// The first step holds the script back until the scene changes, and the expectation after it would
// fail if the wait ended early. The script is a bare array here, a form accepted besides the
// object with "steps".
TEST_F(AppRunnerTest, WaitsUntilANamedSceneIsLoaded)
{
    const std::string script = Write("wait.json", R"([
        {"wait": {"scene": "Next", "timeout": 5}},
        {"expect": {"scene": "Next"}},
        {"key": "space"},
        {"wait": {"seconds": 0.1}}
    ])");
    AppRunner runner(Line(script));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    // Recorder creates "Next" in its fifth Update, which ends the wait before its timeout.
    BuildFixture(runner.App(), 5);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.App().ActiveScene().Name(), "Next");
}

TEST_F(AppRunnerTest, ASeedStepRestartsTheRandomNumbersWhereItStands)
{
    engine::Random::Seed(9);
    // The first number drawn after seed 9, kept as the value to find again after the run.
    const int fromNine = engine::Random::Range(0, 1'000'000);
    const std::string script = Write("seed.json", R"([{"wait": {"frames": 3}}, {"seed": 9}])");
    // Moves the generator to another sequence, so that a match at the end has to come from the
    // script's own seed step.
    engine::Random::Seed(1);
    AppRunner runner(Line(script));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    BuildFixture(runner.App());
    EXPECT_EQ(runner.Run(), 0);
    // Equal only if nothing has drawn a number since the seed step, which is why that step comes
    // last.
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), fromNine);
}

// No wait separates the two steps, so the run ends in failure right after the picture is asked
// for. The file must be there all the same, as it shows what led to the failure.
TEST_F(AppRunnerTest, AScreenshotJustBeforeAFailingStepIsStillWritten)
{
    const std::filesystem::path shot = dir / "before-failure.png";
    const std::string script =
        Write("shot.json", R"([{"screenshot": ")" + shot.string() + R"("}, {"expect": {"scene": "Elsewhere"}}])");
    AppRunner runner(Line(script));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    BuildFixture(runner.App());
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(AppRunnerTest, RunEndingBeforeTheScriptFails)
{
    const std::string script = Write("long.json", R"([{"wait": {"frames": 50}}, {"expect": {"scene": "Fixture"}}])");
    CommandLine line = Line(script);
    // Ten frames end the run while the first step still waits for fifty. A script cut short counts
    // as a failure, and the log names the step it was stuck at.
    line.frames = 10;
    engine::CaptureLog log;
    AppRunner runner(line);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    BuildFixture(runner.App());
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_TRUE(log.Contains("before step 1 of 2"));
}

// Faults in a script's form are found by Start, before any frame runs. The error must hold the
// file's path as well as the reason, and for a bad step its number counted from 1.
TEST_F(AppRunnerTest, MalformedScriptsAreRefusedWithFileAndStep)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Besides wrong shapes and unknown words, the cases try the limits of numbers: negatives,
    // fractions where a whole number is needed, and 2147483648, one more than a signed 32-bit
    // integer holds.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"steps": 3})", "expected {\"steps\": [...]}"},
        {R"([{"tap": "A", "wait": {"frames": 1}}])", "step 1: a step needs exactly one of"},
        {R"([{"wait": {"frames": 1}}, {"touch": "press", "x": 1, "y": 2}])", "step 2: touch takes"},
        {R"([{"wait": {"frames": -2}}])", "wait takes"},
        {R"([{"tilt": [0, 1]}])", "tilt takes"},
        {R"([{"expect": {"colour": "red"}}])", "expect takes"},
        {R"([{"screenshot": ""}])", "screenshot takes"},
        {R"([{"key": "a", "action": "tap"}])", "key takes"},
        {R"([{"seed": -1}])", "seed takes"},
        {R"([{"wait": {"frames": 2147483648}}])", "wait takes"},
        {R"([{"wait": {"scene": "A", "timeout": -1}}])", "wait takes"},
        {R"([{"key": "nosuchkey"}])", "no key is named \"nosuchkey\""},
        {R"([{"touch": "down", "x": 1, "y": 2, "finger": -1}])", "touch takes"},
        {R"([{"tap": "A", "finger": 1.5}])", "tap takes"},
        {R"([{"mouse": "down", "x": 1, "y": 2, "button": 7}])", "mouse takes"},
        {R"([{"seed": 2.5}])", "seed takes"},
    };
    for (const Case& c : cases)
    {
        // The same file is written over for each case, since opening the stream empties it first.
        const std::string path = Write("bad.json", c.text);
        AppRunner runner(Line(path));
        std::string error;
        EXPECT_FALSE(runner.Start(error)) << c.text;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    AppRunner missing(Line((dir / "absent.json").string()));
    std::string error;
    EXPECT_FALSE(missing.Start(error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos);
}

TEST_F(AppRunnerTest, AssetsFolderMustExist)
{
    CommandLine line;
    line.headless = true;
    line.assets = (dir / "nowhere").string();
    AppRunner runner(line);
    std::string error;
    EXPECT_FALSE(runner.Start(error));
    // The whole message is compared, so it has to repeat the folder exactly as it was given.
    EXPECT_EQ(error, "--assets: no folder " + line.assets);
}

// Without a script the frame limit ends the run and the screenshot is written at the end. A
// picture that cannot be written turns the result into 1.
TEST_F(AppRunnerTest, HeadlessScreenshotAfterFramesAndFailOnError)
{
    CommandLine line;
    line.headless = true;
    line.frames = 3;
    line.screenshot = (dir / "end.png").string();
    line.failOnError = true;
    AppRunner runner(line);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    BuildFixture(runner.App());
    // The error count is shared by the process and failOnError looks at it, so errors logged
    // before this point must not count against the run.
    engine::Log::ResetErrorCount();
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(line.screenshot));

    CommandLine bad = line;
    // The folders in this path do not exist, so the file cannot be opened.
    bad.screenshot = (dir / "no" / "such" / "dir.png").string();
    AppRunner second(bad);
    ASSERT_TRUE(second.Start(error));
    engine::CaptureLog log;
    EXPECT_EQ(second.Run(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write"));
    // Clears the error just provoked, so that it does not carry over into later tests.
    engine::Log::ResetErrorCount();
}

TEST_F(AppRunnerTest, AssetsFolderIsSearchedBeforeTheBuiltInOne)
{
    std::filesystem::create_directories(dir / "fixtures" / "settings");
    Write("fixtures/settings/SortingLayers.json", R"({"layers": ["Sky", "Default", "Ground"]})");
    CommandLine line;
    line.headless = true;
    line.assets = (dir / "fixtures").string();
    AppRunner runner(line);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    // SetUp gave the layers by hand; dropping them makes Names() read the settings file again,
    // this time from the fixture folder.
    engine::SortingLayers::Unload();
    EXPECT_EQ(engine::SortingLayers::Names(), (std::vector<std::string>{"Sky", "Default", "Ground"}));
    // The search path is shared by the process and would otherwise still point at a folder that
    // TearDown removes.
    engine::AssetFiles::ResetToDefault();
}

TEST(CommandLine, AssetsTakesAFolder)
{
    EXPECT_EQ(CommandLine::Parse({"--assets", "fixtures"}).assets, "fixtures");
    // An option at the end of the list has no value to take and is reported, not ignored.
    EXPECT_EQ(CommandLine::Parse({"--assets"}).error, "--assets needs a value");
}

} // namespace
