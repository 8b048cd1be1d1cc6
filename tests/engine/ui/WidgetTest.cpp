/*
 * Drives buttons, dropdowns, sliders and event triggers with injected touches and checks what they
 * report and show. Widget puts each control in the middle of the canvas, so a test can work out
 * its pixels from its size. A touch phase takes effect in the frame run after it is injected,
 * which is why injections and frames alternate. Results are gathered by listeners in local vectors
 * or by Recorder components in a journal shared between tests.
 */
#include "UiFixture.h"

#include "engine/assets/SceneFile.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/Recorder.h"

#include <gmock/gmock.h>

#include <vector>

using engine::Input;
using engine::TouchAction;
using ::testing::ElementsAre;

namespace
{

class WidgetTest : public UiFixture
{
protected:
    // The widget is centred on pixel (200, 150), so the default size covers x from 150 to 250 and
    // y from 120 to 180. The Image is added before the control; the button tests read their tint
    // from it.
    template <typename T>
    T& Widget(const std::string& name, glm::vec2 size = {100, 60})
    {
        engine::RectTransform& rect = Ui(name, canvas->GetTransform(), size);
        rect.GetGameObject().AddComponent<engine::Image>();
        return rect.GetGameObject().AddComponent<T>();
    }

    // Only the name of the operation is stored, with no check here that the target has it; a wrong
    // name shows up when the event runs.
    static engine::BoundHandler Bound(engine::Object& target, const char* operation)
    {
        engine::BoundHandler h;
        h.target.Reset(&target);
        h.operation = operation;
        return h;
    }
};

} // namespace

TEST_F(WidgetTest, ButtonClickRunsBoundThenAddedListenersInOrder)
{
    auto& button = Widget<engine::Button>("button");
    // Journal and filter are reached through static calls and outlive a single test, so both are
    // set before use and the filter is cleared again at the end.
    Recorder::Journal().clear();
    Recorder::Filter() = {"Ping"};
    auto& first = engine::GameObject::Create("first").AddComponent<Recorder>();
    auto& second = engine::GameObject::Create("second").AddComponent<Recorder>();
    button.onClick.bound = {Bound(first, "Ping"), Bound(second, "Ping")};
    button.onClick.listeners.AddListener([] { Recorder::Journal().push_back("code"); });

    Input::InjectTouch(1, TouchAction::Down, {200, 150});
    app->Frame();
    // Checked between the two halves of the touch, since the pressed tint lasts only until the
    // frame that handles the release.
    EXPECT_EQ(button.GetComponent<engine::Image>()->tint, button.pressedColor);
    Input::InjectTouch(1, TouchAction::Up, {200, 150});
    app->Frame();
    EXPECT_EQ(button.GetComponent<engine::Image>()->tint, button.normalColor);
    EXPECT_THAT(Recorder::Journal(), ElementsAre("first.Ping", "second.Ping", "code"));

    Recorder::Journal().clear();
    // A disabled button swallows the tap without running any of its three handlers.
    button.interactable = false;
    Tap({200, 150});
    EXPECT_TRUE(Recorder::Journal().empty());
    EXPECT_EQ(button.GetComponent<engine::Image>()->tint, button.disabledColor);
    Recorder::Filter().clear();
}

TEST_F(WidgetTest, ButtonBoundToAMissingOperationLogsAndOthersStillRun)
{
    auto& button = Widget<engine::Button>("button");
    Recorder::Journal().clear();
    Recorder::Filter() = {"Ping"};
    auto& target = engine::GameObject::Create("target").AddComponent<Recorder>();
    // The unknown name stands first on purpose: "target.Ping" in the journal then proves that the
    // failed handler did not stop the one after it.
    button.onClick.bound = {Bound(target, "NoSuchOperation"), Bound(target, "Ping")};
    // Capturing starts after the binding, so the message found below was written while the tap was
    // handled.
    engine::CaptureLog log;
    Tap({200, 150});
    EXPECT_TRUE(log.Contains("NoSuchOperation"));
    EXPECT_THAT(Recorder::Journal(), ElementsAre("target.Ping"));
    Recorder::Filter().clear();
}

TEST_F(WidgetTest, DropdownReportsTheChosenIndex)
{
    auto& dropdown = Widget<engine::Dropdown>("dropdown");
    auto& caption = Ui("caption", dropdown.GetTransform(), {100, 60}).GetGameObject().AddComponent<engine::Text>();
    dropdown.captionText = &caption;
    dropdown.AddOptions({"2019", "2020", "2021"});
    std::vector<int> reported;
    dropdown.onValueChanged.listeners.AddListener([&](int index) { reported.push_back(index); });

    dropdown.SetValue(2);
    EXPECT_EQ(caption.text, "2021");
    dropdown.SetValue(2); // no change, no report
    // Values are clamped to the options: 40 becomes 2, which is already chosen and so reports
    // nothing, and -3 becomes 0, which is reported.
    dropdown.SetValue(40);
    dropdown.SetValue(-3);
    EXPECT_THAT(reported, ElementsAre(2, 0));

    // The list opens below the 60-high dropdown (its bottom at pixel 120), one 40-high option under another.
    Tap({200, 150});
    ASSERT_TRUE(dropdown.IsShown());
    // The first option spans pixels 120 down to 80 and the second 80 down to 40, so 60 is the
    // middle of the second, index 1.
    Tap({200, 60}); // the second option
    // One more frame before the lookup by name, which expects the list object to be gone and not
    // merely hidden.
    app->Frame();
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_EQ(engine::FindGameObject("Dropdown List"), nullptr);
    EXPECT_THAT(reported, ElementsAre(2, 0, 1));
    EXPECT_EQ(caption.text, "2020");

    Tap({200, 150});
    Tap({350, 250}); // beside the list: closes it, chooses nothing
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_EQ(dropdown.Value(), 1);

    // Clearing the options also drops the chosen index from 1 to 0 and empties the caption, and a
    // tap then has no list to open.
    dropdown.ClearOptions();
    Tap({200, 150});
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(caption.text, "");
}

TEST_F(WidgetTest, LongDropdownListScrollsAndShowsOnlyWholeOptions)
{
    auto& dropdown = Widget<engine::Dropdown>("dropdown");
    for (int day = 1; day <= 31; ++day)
        dropdown.options.push_back(std::to_string(day));
    dropdown.maxListHeight = 100; // two and a half options
    dropdown.Show();
    // Collects the names of the active children only, because options scrolled out of view may
    // remain as inactive objects. A name joins the index and the text, so index 0 with the text
    // "1" reads "Item 0: 1".
    const auto shown = [&]
    {
        std::vector<std::string> names;
        engine::GameObject& content = *dropdown.List()->GetGameObject().FindChild("Content");
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i)->ActiveSelf())
                names.push_back(content.Child(i)->Name());
        return names;
    };
    // With 40-high options the third would need 120 of the 100 available, so it stays hidden
    // instead of being cut.
    EXPECT_THAT(shown(), ElementsAre("Item 0: 1", "Item 1: 2"));
    // Drag the list up by three options.
    Input::InjectTouch(1, TouchAction::Down, {200, 60});
    app->Frame();
    Input::InjectTouch(1, TouchAction::Move, {200, 80});
    app->Frame();
    // The 120 pixels from 80 to 200 are three 40-high options, which brings item 3 to the top. The
    // 20 pixels moved before that do not add another option to the result.
    Input::InjectTouch(1, TouchAction::Move, {200, 200});
    app->Frame();
    Input::InjectTouch(1, TouchAction::Up, {200, 200});
    app->Frame();
    EXPECT_THAT(shown(), ElementsAre("Item 3: 4", "Item 4: 5"));
    EXPECT_EQ(dropdown.Value(), 0); // a drag chooses nothing
}

TEST_F(WidgetTest, SliderFollowsThePointerFromZeroToOne)
{
    auto& slider = Widget<engine::Slider>("slider", {200, 40});
    // The fill has no size of its own, so its width comes entirely from its anchors. It starts
    // with both at the left edge, and the slider moves the right one.
    engine::RectTransform& fill = Ui("fill", slider.GetTransform(), {0, 0});
    fill.anchorMin = {0, 0};
    fill.anchorMax = {0, 1};
    slider.fillRect = &fill;
    std::vector<float> values;
    slider.onValueChanged.listeners.AddListener([&](float v) { values.push_back(v); });

    // The slider is 200 wide around x = 200, so it runs from 100 to 300 and pixel 150 gives (150 -
    // 100) / 200 = 0.25.
    Input::InjectTouch(1, TouchAction::Down, {150, 150}); // a quarter of the way
    app->Frame();
    Input::InjectTouch(1, TouchAction::Move, {400, 150}); // past the right end
    app->Frame();
    Input::InjectTouch(1, TouchAction::Up, {400, 150});
    app->Frame();
    // Lifting the finger where it already was changes no value, so only the down and the move are
    // reported.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 1.0f);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 200.0f);
}

TEST_F(WidgetTest, SliderShowsTheValueOfItsSceneDataWhenItAppears)
{
    std::string error;
    const auto original = engine::SceneFile::ParseTemplate(R"({"objects": [{"name": "Slider", "components": [
        {"class": "RectTransform", "fields": {"sizeDelta": [200, 40]}},
        {"class": "Slider", "fields": {"value": 0.7, "fillRect": {"ref": "Slider/Fill", "component": "RectTransform"}}}],
        "children": [{"name": "Fill", "components": [
            {"class": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]}]})",
                                                           "slider.json", error);
    ASSERT_TRUE(original) << error;
    // No frame runs between this call and the checks: the slider must have applied its loaded
    // value by the time Instantiate returns.
    engine::GameObject& slider = engine::Instantiate(*original, &canvas->GetTransform());
    const auto* fill = slider.GetTransform().Find("Fill")->GetGameObject().GetComponent<engine::RectTransform>();
    // The data gives the fill a right anchor of 1, so 0.7 can only come from the slider. The width
    // follows as 0.7 * 200 = 140.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.7f);
    EXPECT_FLOAT_EQ(fill->GetRect().width, 140.0f);
}

TEST_F(WidgetTest, RelayForwardsEachCallbackToItsHandlerList)
{
    auto& relay = Widget<engine::EventTrigger>("relay");
    std::vector<std::string> got;
    // The kind is captured by value because the loop variable changes with each round, while the
    // list is captured by reference so that all four listeners write to the same one.
    for (const auto kind : {engine::PointerEventKind::Down, engine::PointerEventKind::Up,
                            engine::PointerEventKind::Click, engine::PointerEventKind::Drag})
        relay.Entry(kind).listeners.AddListener(
            [&got, kind](engine::PointerEventData* e)
            { got.push_back(std::string(engine::EnumToString(kind)) + "@" + std::to_string(e->pointerId)); });
    Input::InjectTouch(1, TouchAction::Down, {200, 150});
    app->Frame();
    // Pixel 230 is still inside the relay, which ends at 250, so the release counts as a click
    // even after the drag.
    Input::InjectTouch(1, TouchAction::Move, {230, 150});
    app->Frame();
    Input::InjectTouch(1, TouchAction::Up, {230, 150});
    app->Frame();
    // The events carry pointer id 0 although the touch was injected with id 1: the two numberings
    // are separate.
    EXPECT_THAT(got, ElementsAre("Down@0", "Drag@0", "Up@0", "Click@0"));
}
