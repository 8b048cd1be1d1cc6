/*
 * Drives the shared dialog window through its static calls in a frame loop without a screen,
 * presses its buttons or an injected back key, and reads the result from the window's own parts.
 * Show fills and opens the one window at once, while the queued variant opens its dialogs from the
 * frame loop when the window is free. Answers arrive through a callback, which the tests store as
 * an optional so that "no" and "never answered" stay apart. A second fixture adds a renderer and a
 * device language, and compares screenshots to prove that the texts are really drawn.
 */
#include "core/dialogs/DialogWindow.h"

#include "core/device/AndroidAppQuit.h"
#include "core/device/AndroidBackButton.h"
#include "core/dialogs/DialogWindowHavingQueue.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Type = DialogWindow::DialogType;

// A missing object counts as not shown, so the visibility table can be checked without separate
// null tests.
bool Shown(const engine::GameObject* object)
{
    return object && object->ActiveSelf();
}

// For references to components, whose game object carries the active flag. References to a game
// object itself are passed with Get() and use the overload above.
template <typename T>
bool Shown(const engine::Ref<T>& component)
{
    return component.Get() && component.Get()->GetGameObject().ActiveSelf();
}

// Keeps a missing text apart from one that is there but empty, as some tests expect an empty
// caption.
std::string Caption(const engine::Ref<engine::Text>& text)
{
    return text.Get() ? text.Get()->text : "<none>";
}

// The authored window in a headless frame loop, with the back key injectable.
class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts without assets cached by an earlier test.
        engine::AssetStore::Clear();
        app.AddSystem(input);
    }
    void TearDown() override
    {
        // The system has to be taken out here: app is declared before input and so is destroyed
        // after it, and would otherwise still refer to a dead system.
        app.RemoveSystem(input);
        engine::Input::Reset();
        engine::AssetStore::Clear();
    }
    // Holds the key for one frame and releases it in the next, so that a second call counts as a
    // new press. Each call therefore advances the app by two frames.
    void PressBack()
    {
        engine::Input::InjectKey("escape", true);
        app.Frame();
        engine::Input::InjectKey("escape", false);
        app.Frame();
    }
    DialogWindow& Window()
    {
        // Can be called at any time: a window that is already open stays open, which the queue
        // test relies on.
        DialogWindow::MakeInstance();
        DialogWindow* window = DialogWindow::Instance();
        // EXPECT is used because ASSERT only works in functions that return void.
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The callback keeps a reference to the optional, so that variable has to live for as long as
    // the dialog can still be answered.
    void Record(std::optional<bool>& into, Type type, bool showTitle = true)
    {
        DialogWindow::Show(
            "Title", "Body", {"Yes", "No"}, type, [&into](bool yes) { into = yes; }, showTitle);
    }
    // Yes and No are named children of their root, while the OK root is itself the button, for
    // which child is null. A failed ASSERT leaves this helper only, and the calling test goes on.
    static void Click(const engine::Ref<engine::GameObject>& buttonRoot, const char* child)
    {
        ASSERT_NE(buttonRoot.Get(), nullptr);
        engine::GameObject* object = child ? buttonRoot.Get()->FindChild(child) : buttonRoot.Get();
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr);
        object->GetComponent<engine::Button>()->Press();
    }

    engine::Application app;
    engine::InputSystem input{false};
    // Listens from the start of the test, so a test can also demand that no error was logged at
    // all.
    engine::CaptureLog log;
};

struct Visibility
{
    Type type;
    bool showTitle;
    bool title, message, lowMessage, noTitleMessage, indicator, yesNo, ok;
};

TEST_F(Dialogs, EachTypeShowsItsOwnParts)
{
    // Turning the title off does not hide the title text for messages and questions: it just moves
    // the body from messageText to noTitleMessageText. The indicator does hide its title, and
    // keeps its body in lowMessageText either way.
    const Visibility cases[] = {
        {Type::Messeage, true, true, true, false, false, false, false, false},
        {Type::Messeage, false, true, false, false, true, false, false, false},
        {Type::YesNo, true, true, true, false, false, false, true, false},
        {Type::YesNo, false, true, false, false, true, false, true, false},
        {Type::OK, true, true, true, false, false, false, false, true},
        {Type::OK, false, true, false, false, true, false, false, true},
        {Type::Indicator, true, true, false, true, false, true, false, false},
        {Type::Indicator, false, false, false, true, false, true, false, false},
    };
    // All rows use the same window, so each one also shows that the parts of the row before were
    // switched off.
    DialogWindow& window = Window();
    EXPECT_FALSE(window.Showing()) << "a new window starts hidden";
    for (const Visibility& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.showTitle ? " with title" : " without title"));
        DialogWindow::Show("Title", "Body", {"Yes", "No"}, c.type, nullptr, c.showTitle);
        EXPECT_TRUE(window.Showing());
        EXPECT_EQ(window.currentType(), c.type);
        EXPECT_EQ(Shown(window.titleText), c.title);
        EXPECT_EQ(Shown(window.messageText), c.message);
        EXPECT_EQ(Shown(window.lowMessageText), c.lowMessage);
        EXPECT_EQ(Shown(window.noTitleMessageText), c.noTitleMessage);
        EXPECT_EQ(Shown(window.indicatorImage), c.indicator);
        EXPECT_EQ(Shown(window.yesnoBtnObject.Get()), c.yesNo);
        EXPECT_EQ(Shown(window.okBtnObject.Get()), c.ok);
        // The captions are written to hidden parts as well, which is why they are the same in
        // every row. The first label goes to both the Yes and the OK button.
        EXPECT_EQ(Caption(window.titleText), "Title");
        EXPECT_EQ(Caption(window.lowMessageText), "Body");
        EXPECT_EQ(Caption(window.noTitleMessageText), "Body");
        EXPECT_EQ(Caption(window.yesButtonText), "Yes");
        EXPECT_EQ(Caption(window.okButtonText), "Yes");
        EXPECT_EQ(Caption(window.noButtonText), "No");
    }
    DialogWindow::Hide();
    EXPECT_FALSE(window.Showing());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Dialogs, MissingLabelsLeaveEmptyCaptions)
{
    DialogWindow& window = Window();
    DialogWindow::Show("T", "M", {"Only"}, Type::YesNo, nullptr, true);
    EXPECT_EQ(Caption(window.yesButtonText), "Only");
    EXPECT_EQ(Caption(window.noButtonText), "");
    // The previous call left "Only" on the OK button too, so this also shows that an old caption
    // is cleared.
    DialogWindow::Show("T", "M", {}, Type::OK, nullptr, true);
    EXPECT_EQ(Caption(window.okButtonText), "");
}

TEST_F(Dialogs, ButtonsAnswerBeforeTheWindowHides)
{
    DialogWindow& window = Window();
    std::vector<std::pair<bool, bool>> answers; // answer, shown while answering
    // Notes whether the window was still open at the moment of the answer, which cannot be seen
    // once Click has returned.
    auto record = [&](bool yes) { answers.emplace_back(yes, window.Showing()); };
    DialogWindow::Show("T", "M", DialogWindow::DefaultYesNoButtonLabels(), Type::YesNo, record, true);
    Click(window.yesnoBtnObject, "No");
    EXPECT_FALSE(window.Showing());
    DialogWindow::Show("T", "M", DialogWindow::DefaultYesNoButtonLabels(), Type::YesNo, record, true);
    Click(window.yesnoBtnObject, "Yes");
    DialogWindow::Show("T", "M", DialogWindow::DefaultOkButtonLabels, Type::OK, record, true);
    Click(window.okBtnObject, nullptr);
    // The second value is true in each pair: the callback runs first and the window hides
    // afterwards.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {true, true}}));
    EXPECT_FALSE(window.Showing());
}

TEST_F(Dialogs, ASecondShowReplacesTheFirstWhoseAnswerNeverComes)
{
    DialogWindow& window = Window();
    std::optional<bool> first, second;
    // There is one window and one pending callback. The second call overwrites both, and the first
    // caller is not told, not even with a "no".
    Record(first, Type::YesNo);
    Record(second, Type::OK);
    Click(window.okBtnObject, nullptr);
    EXPECT_FALSE(first.has_value());
    EXPECT_EQ(second, true);
}

TEST_F(Dialogs, BackKeyAnswersQuestionsAndLeavesNoticesOpen)
{
    struct Case
    {
        Type type;
        std::optional<bool> answer;
        bool staysShown;
    };
    // Back means "no" to a question and confirms an OK box, the only answer it has. Messages and
    // indicators have no button, so the key neither answers nor closes them.
    const Case cases[] = {{Type::YesNo, false, false},
                          {Type::OK, true, false},
                          {Type::Messeage, std::nullopt, true},
                          {Type::Indicator, std::nullopt, true}};
    DialogWindow& window = Window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::optional<bool> answer;
        // Notices stay open after their case, and the next call here simply replaces them.
        Record(answer, c.type);
        // Lets the opened window run a frame before the key arrives.
        app.Frame();
        PressBack();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(window.Showing(), c.staysShown);
    }
}

TEST_F(Dialogs, HiddenWindowLeavesTheBackKeyToTheScene)
{
    int sceneHeard = 0;
    // The scene's listener is registered before the window exists, so the dialog has to win the
    // key although it came later.
    engine::GameObject::Create("Scene").AddComponent<AndroidBackButton>().AddListner([&] { ++sceneHeard; });
    DialogWindow& window = Window();
    std::optional<bool> answer;
    Record(answer, Type::YesNo);
    app.Frame();
    // The dialog closes during this press. The scene must not hear the same press once the window
    // is gone, hence the zero below.
    PressBack();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(sceneHeard, 0) << "the shown dialog takes the key";
    // The window is hidden now, so this press reaches the scene, and exactly once.
    PressBack();
    EXPECT_EQ(sceneHeard, 1);
    EXPECT_FALSE(window.Showing());
}

TEST_F(Dialogs, IndicatorTurnsHalfATurnPerSecondClockwise)
{
    DialogWindow& window = Window();
    DialogWindow::Show("", "Loading", {}, Type::Indicator, nullptr, false);
    engine::Transform& turning = window.indicatorImage.Get()->GetGameObject().GetTransform();
    app.Frame(0.25f);
    // 180 degrees per second for 0.25 seconds make 45. Clockwise is negative around z, and the
    // angle is read back as 315.
    EXPECT_NEAR(turning.LocalEulerAngles().z, 360.0f - 45.0f, 0.5f);
    DialogWindow::Hide();
    app.Frame(0.25f);
    EXPECT_NEAR(turning.LocalEulerAngles().z, 360.0f - 45.0f, 0.5f) << "a hidden indicator stays still";
}

TEST_F(Dialogs, QueuedDialogsAppearOneAfterTheOther)
{
    std::optional<bool> first, second;
    // Queued before any window has been created: the call just stores the dialog, and the next
    // frame opens it.
    DialogWindowHavingQueue::Show(
        "1", "first", DialogWindow::DefaultOkButtonLabels, Type::OK, [&](bool yes) { first = yes; }, true);
    DialogWindowHavingQueue::Show(
        "2", "second", {"Yes", "No"}, Type::YesNo, [&](bool yes) { second = yes; }, true);
    app.Frame();
    DialogWindow& window = Window();
    ASSERT_TRUE(window.Showing());
    EXPECT_EQ(Caption(window.titleText), "1");
    app.Frame();
    EXPECT_EQ(Caption(window.titleText), "1") << "the second waits while the first is shown";
    Click(window.okBtnObject, nullptr);
    EXPECT_EQ(first, true);
    // Closing does not open the next dialog at once. The queue moves on in the following frame, so
    // there is a short gap with no window.
    EXPECT_FALSE(window.Showing());
    app.Frame();
    EXPECT_TRUE(window.Showing());
    EXPECT_EQ(Caption(window.titleText), "2");
    Click(window.yesnoBtnObject, "No");
    EXPECT_EQ(second, false);
    // The queue is empty by now, so nothing opens and the last dialog does not come back.
    app.Frame();
    EXPECT_FALSE(window.Showing());
}

TEST_F(Dialogs, QueuedDialogWaitsForADirectOne)
{
    DialogWindow& window = Window();
    // A dialog opened directly does not go through the queue, yet the queue has to respect it and
    // wait until it is hidden.
    DialogWindow::Show("direct", "", {}, Type::Messeage, nullptr, true);
    DialogWindowHavingQueue::Show("queued", "", {}, Type::Messeage, nullptr, true);
    app.Frame();
    EXPECT_EQ(Caption(window.titleText), "direct");
    DialogWindow::Hide();
    app.Frame();
    EXPECT_EQ(Caption(window.titleText), "queued");
}

TEST_F(Dialogs, QuitQuestionInEnglishForAnUnknownLanguage)
{
    auto& quit = engine::GameObject::Create("Scene").AddComponent<AndroidAppQuit>();
    DialogWindow& window = Window();
    // No LocalizeSystem is created in this fixture, and the texts come out in English.
    EXPECT_EQ(DialogWindow::DefaultYesNoButtonLabels(), (std::vector<std::string>{"OK", "Cancel"}));
    quit.ShowDialogAppQuit();
    EXPECT_EQ(window.currentType(), Type::YesNo);
    EXPECT_EQ(Caption(window.titleText), "Attention");
    EXPECT_EQ(Caption(window.messageText), "Do you want to close the app?");
    EXPECT_EQ(Caption(window.yesButtonText), "OK");
    Click(window.yesnoBtnObject, "No");
    EXPECT_FALSE(app.QuitRequested());
    // The same component can ask again after a "no".
    quit.ShowDialogAppQuit();
    Click(window.yesnoBtnObject, "Yes");
    // Only the request is recorded, so the test itself keeps running.
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(Dialogs, HideWithoutAWindowOnlyWarns)
{
    // Window() is not called first, so there is nothing to hide. The call must not create a window
    // or fail.
    DialogWindow::Hide();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DialogWindow"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

struct ShotCase
{
    const char* locale;
    // Used in the screenshot's file name and as the test's suffix, so it has to be unique and made
    // of letters, digits or underscores.
    const char* name;
    const char* title;
    const char* yes;
};

// The quit question as a child sees it on a device set to the language, drawn by the headless renderer.
class DialogScreenshot : public Dialogs, public ::testing::WithParamInterface<ShotCase>
{
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        // mkdtemp needs the six X at the end and replaces them inside the string, which is why a
        // writable copy is passed. Each run gets a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-dialog-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        auto fake = std::make_unique<engine::FakeDevice>();
        // The language, the data folder and the discarded save data come before LocalizeSystem is
        // created, so that it starts from this test's device and an empty folder.
        fake->locale = GetParam().locale;
        engine::DeviceServices::Install(std::move(fake));
        engine::AppPaths::OverrideDataDir(root);
        SaveDataManager::DiscardInstance();
        engine::GameObject::Create("LocalizeSystem").AddComponent<LocalizeSystem>();
        auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
        camera.backgroundColor = engine::Color(0.62f, 0.84f, 0.95f);
        app.AddSystem(render);
    }
    void TearDown() override
    {
        // The renderer belongs to this class and is destroyed before the base class's app, so it
        // has to be removed first.
        app.RemoveSystem(render);
        // Dropped while the temporary folder still exists, so no save data tied to it lives on
        // into another test.
        SaveDataManager::DiscardInstance();
        engine::AppPaths::OverrideDataDir("");
        engine::DeviceServices::Install(nullptr);
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be deleted does not fail the
        // test.
        std::filesystem::remove_all(root, ec);
        Dialogs::TearDown();
    }
    std::shared_ptr<engine::Texture> Shot()
    {
        // The capture is taken by the next frame that is drawn, so the request has to come before
        // Frame().
        render.RequestScreenCapture();
        app.Frame();
        return render.ScreenCapture();
    }
    // Pixels inside the text's rectangle that differ between two shots.
    static int ChangedPixels(const engine::Text& text, const engine::Texture& a, const engine::Texture& b)
    {
        // Corners 0 and 2 are opposite ends of the rectangle. It is widened to whole pixels and
        // then cut to the image, so text reaching over the edge cannot read outside it. The size
        // is taken from the first shot, so both must be equally large.
        const auto corners = text.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const int x0 = std::max(0, static_cast<int>(std::floor(corners[0].x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(corners[0].y)));
        const int x1 = std::min(a.Width(), static_cast<int>(std::ceil(corners[2].x)));
        const int y1 = std::min(a.Height(), static_cast<int>(std::ceil(corners[2].y)));
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const engine::Color p = a.GetPixel(x, y);
                const engine::Color q = b.GetPixel(x, y);
                // Adds up the differences of the three channels, which can reach 3. A change of
                // 0.05 in each makes 0.15 and is ignored as slight shading, while 0.2 in each
                // makes 0.6 and counts.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f)
                    ++changed;
            }
        return changed;
    }

    std::string root;
    engine::RenderSystem render{std::make_unique<engine::SoftwareBackend>()};
};

TEST_P(DialogScreenshot, QuitQuestionShowsEveryTextInTheFont)
{
    const ShotCase& c = GetParam();
    DialogWindow& window = Window();
    // The same window with every text empty is what a blank area looks like.
    DialogWindow::Show("", "", {"", ""}, Type::YesNo, nullptr, true);
    const auto blank = Shot();
    // Opens the same kind of dialog over the blank one, so the layout stays the same and the text
    // areas differ by their text.
    engine::GameObject::Create("Scene").AddComponent<AndroidAppQuit>().ShowDialogAppQuit();
    const auto shot = Shot();
    ASSERT_TRUE(blank && shot);
    std::error_code ec;
    // A failure here is not checked, as writing the image below would then fail and report its own
    // error.
    std::filesystem::create_directories(ZIMBREL_SHOT_DIR, ec);
    std::string error;
    // The image is written before the texts are checked, so it is there to look at when one of
    // them is wrong.
    EXPECT_TRUE(
        engine::PngEncoder::WriteFile(*shot, std::string(ZIMBREL_SHOT_DIR) + "/DialogYesNo-" + c.name + ".png", error))
        << error;

    EXPECT_EQ(Caption(window.titleText), c.title);
    EXPECT_EQ(Caption(window.yesButtonText), c.yes);
    // Points to the window's references, so each area can be read in the loop under a name that
    // appears in a failure.
    const std::pair<const char*, const engine::Ref<engine::Text>*> areas[] = {{"title", &window.titleText},
                                                                              {"message", &window.messageText},
                                                                              {"yes", &window.yesButtonText},
                                                                              {"no", &window.noButtonText}};
    for (const auto& [area, text] : areas)
    {
        SCOPED_TRACE(area);
        ASSERT_NE(text->Get(), nullptr);
        const std::string& shown = text->Get()->text;
        // An empty text would have no glyph to miss, so it is ruled out before the font is
        // checked.
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(engine::TextRasterizer::HasGlyphs(shown)) << shown << " in " << engine::TextRasterizer::FontPath();
        // A glyph the font lacks would still draw a box, hence both checks.
        EXPECT_GT(ChangedPixels(*text->Get(), *blank, *shot), 60) << shown;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Runs the test once per language. The last argument takes the suffix from the case's name, so a
// failure reads as Japanese or Chinese and not as a number.
INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshot,
                         ::testing::Values(ShotCase{"ja_JP.UTF-8", "Japanese", "かくにん", "はい"},
                                           ShotCase{"zh_CN.UTF-8", "Chinese", "确认", "是的"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
