#include "core/DialogWindow.h"

#include "core/AndroidAppQuit.h"
#include "core/AndroidBackButton.h"
#include "core/DialogWindowHavingQueue.h"
#include "core/DontDestroy.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Type = DialogWindow::DialogType;

bool Shown(const engine::GameObject* object)
{
    return object && object->ActiveSelf();
}

template <typename T>
bool Shown(const engine::Ref<T>& component)
{
    return component.Get() && component.Get()->GetGameObject().ActiveSelf();
}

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
        (void)DialogWindow::StaticType();
        (void)DialogWindowHavingQueue::StaticType();
        (void)AndroidBackButton::StaticType();
        (void)DontDestroy::StaticType();
        (void)engine::Canvas::StaticType();
        (void)engine::CanvasScaler::StaticType();
        (void)engine::GraphicRaycaster::StaticType();
        (void)engine::Button::StaticType();
        engine::AssetStore::Clear();
        app.AddSystem(input);
    }
    void TearDown() override
    {
        app.RemoveSystem(input);
        engine::Input::Reset();
        engine::AssetStore::Clear();
    }
    void PressBack()
    {
        engine::Input::InjectKey("escape", true);
        app.Frame();
        engine::Input::InjectKey("escape", false);
        app.Frame();
    }
    DialogWindow& Window()
    {
        DialogWindow::MakeInstance();
        DialogWindow* window = DialogWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void Record(std::optional<bool>& into, Type type, bool showTitle = true)
    {
        DialogWindow::Show(
            "Title", "Body", {"Yes", "No"}, type, [&into](bool yes) { into = yes; }, showTitle);
    }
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
    DialogWindow::Show("T", "M", {}, Type::OK, nullptr, true);
    EXPECT_EQ(Caption(window.okButtonText), "");
}

TEST_F(Dialogs, ButtonsAnswerBeforeTheWindowHides)
{
    DialogWindow& window = Window();
    std::vector<std::pair<bool, bool>> answers; // answer, shown while answering
    auto record = [&](bool yes) { answers.emplace_back(yes, window.Showing()); };
    DialogWindow::Show("T", "M", DialogWindow::DefaultYesNoButtonLabels(), Type::YesNo, record, true);
    Click(window.yesnoBtnObject, "No");
    EXPECT_FALSE(window.Showing());
    DialogWindow::Show("T", "M", DialogWindow::DefaultYesNoButtonLabels(), Type::YesNo, record, true);
    Click(window.yesnoBtnObject, "Yes");
    DialogWindow::Show("T", "M", DialogWindow::DefaultOkButtonLabels, Type::OK, record, true);
    Click(window.okBtnObject, nullptr);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {true, true}}));
    EXPECT_FALSE(window.Showing());
}

TEST_F(Dialogs, ASecondShowReplacesTheFirstWhoseAnswerNeverComes)
{
    DialogWindow& window = Window();
    std::optional<bool> first, second;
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
    const Case cases[] = {{Type::YesNo, false, false},
                          {Type::OK, true, false},
                          {Type::Messeage, std::nullopt, true},
                          {Type::Indicator, std::nullopt, true}};
    DialogWindow& window = Window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::optional<bool> answer;
        Record(answer, c.type);
        app.Frame();
        PressBack();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(window.Showing(), c.staysShown);
    }
}

TEST_F(Dialogs, HiddenWindowLeavesTheBackKeyToTheScene)
{
    int sceneHeard = 0;
    engine::GameObject::Create("Scene").AddComponent<AndroidBackButton>().AddListner([&] { ++sceneHeard; });
    DialogWindow& window = Window();
    std::optional<bool> answer;
    Record(answer, Type::YesNo);
    app.Frame();
    PressBack();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(sceneHeard, 0) << "the shown dialog takes the key";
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
    EXPECT_NEAR(turning.LocalEulerAngles().z, 360.0f - 45.0f, 0.5f);
    DialogWindow::Hide();
    app.Frame(0.25f);
    EXPECT_NEAR(turning.LocalEulerAngles().z, 360.0f - 45.0f, 0.5f) << "a hidden indicator stays still";
}

TEST_F(Dialogs, QueuedDialogsAppearOneAfterTheOther)
{
    std::optional<bool> first, second;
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
    EXPECT_FALSE(window.Showing());
    app.Frame();
    EXPECT_TRUE(window.Showing());
    EXPECT_EQ(Caption(window.titleText), "2");
    Click(window.yesnoBtnObject, "No");
    EXPECT_EQ(second, false);
    app.Frame();
    EXPECT_FALSE(window.Showing());
}

TEST_F(Dialogs, QueuedDialogWaitsForADirectOne)
{
    DialogWindow& window = Window();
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
    EXPECT_EQ(DialogWindow::DefaultYesNoButtonLabels(), (std::vector<std::string>{"OK", "Cancel"}));
    quit.ShowDialogAppQuit();
    EXPECT_EQ(window.currentType(), Type::YesNo);
    EXPECT_EQ(Caption(window.titleText), "Attention");
    EXPECT_EQ(Caption(window.messageText), "Do you want to close the app?");
    EXPECT_EQ(Caption(window.yesButtonText), "OK");
    Click(window.yesnoBtnObject, "No");
    EXPECT_FALSE(app.QuitRequested());
    quit.ShowDialogAppQuit();
    Click(window.yesnoBtnObject, "Yes");
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(Dialogs, HideWithoutAWindowOnlyWarns)
{
    DialogWindow::Hide();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DialogWindow"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
