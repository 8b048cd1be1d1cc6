/*
 * Opens the real Debug scene and works it through taps and dropdown values, checking the panel,
 * the date item, the push token item and the log console. Objects are found by their scene paths,
 * so renaming one in the scene breaks these tests. The chosen date and the stored token live
 * outside the scene: tests set them before opening it, or reopen it to see that they last.
 * Dropdown values are positions counted from 0, not years, months or days.
 */
#include "shell/debug/DebugMenu.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "shell/debug/DebugLogText.h"
#include "shell/debug/DebugMenuItemDate.h"
#include "shell/debug/DebugMenuItemPushToken.h"
#include "tests/shell/ShellSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr const char* PANEL = "Canvas/Panel";
constexpr const char* DATE = "Canvas/Panel/DateItem";
constexpr const char* TOKEN = "Canvas/Panel/TokenItem";

class DebugScene : public ShellSceneFixture
{
protected:
    void TearDown() override
    {
        // The clock is shared by the whole program, so it is reset for whichever test runs next.
        engine::DeviceClock::UseSystemClock();
        ShellSceneFixture::TearDown();
    }
    engine::Dropdown& Dropdown(const std::string& name) const
    {
        return Get<engine::Dropdown>(std::string(DATE) + "/" + name);
    }
    void ShowPanel()
    {
        // The button toggles, so tapping it while the panel is open would close it.
        if (!Find(PANEL)->ActiveSelf())
            TapObject("Canvas/DebugButton");
        ASSERT_TRUE(Find(PANEL)->ActiveSelf());
    }
};

} // namespace

TEST_F(DebugScene, ThePanelStartsHiddenAndTheButtonTogglesIt)
{
    Open("Debug");
    EXPECT_FALSE(Find(PANEL)->ActiveSelf());
    TapObject("Canvas/DebugButton");
    EXPECT_TRUE(Find(PANEL)->ActiveSelf());
    TapObject("Canvas/DebugButton");
    EXPECT_FALSE(Find(PANEL)->ActiveSelf());
}

TEST_F(DebugScene, ASecondDebugMenuRemovesItsWholeObject)
{
    Open("Debug");
    // A Ref can still be asked whether its object is alive after the object is destroyed, which a
    // plain reference could not answer.
    engine::Ref<engine::GameObject> second(&engine::GameObject::Create("SecondMenu"));
    second->AddComponent<DebugMenu>();
    app->Frame();
    EXPECT_FALSE(second.IsAlive());
    // The menu that came with the scene stays the instance; the newcomer gives way.
    EXPECT_EQ(DebugMenu::Instance(), Find("DebugMenu")->GetComponent<DebugMenu>());
}

TEST_F(DebugScene, TheDateItemOffersThirtyYearsAndShowsItsDate)
{
    // The date is set before the scene opens, because the dropdowns take their first selection
    // from it.
    DebugMenuItemDate::CurrentDate() = engine::LocalDateTime{2024, 6, 11};
    Open("Debug");
    const std::vector<std::string>& years = Dropdown("Year").options;
    ASSERT_EQ(years.size(), 30u);
    EXPECT_EQ(years.front(), "2000年");
    EXPECT_EQ(years.back(), "2029年");
    ASSERT_EQ(Dropdown("Month").options.size(), 12u);
    EXPECT_EQ(Dropdown("Month").options.front(), "1月");
    ASSERT_EQ(Dropdown("Day").options.size(), 31u);
    EXPECT_EQ(Dropdown("Day").options.back(), "31日");
    // 2024 is entry 24 from 2000, June is entry 5 and the 11th is entry 10.
    EXPECT_EQ(Dropdown("Year").Value(), 24);
    EXPECT_EQ(Dropdown("Month").Value(), 5);
    EXPECT_EQ(Dropdown("Day").Value(), 10);
}

TEST_F(DebugScene, ADateOutsideTheYearsSelectsTheNearestEntry)
{
    // The list covers 2000 to 2029, so 2040 falls back to the last entry, 29, and 1990 to the
    // first, 0.
    for (const auto& [year, entry] : {std::pair{2040, 29}, std::pair{1990, 0}})
    {
        SCOPED_TRACE(year);
        DebugMenuItemDate::CurrentDate() = engine::LocalDateTime{year, 1, 1};
        Open("Debug");
        EXPECT_EQ(Dropdown("Year").Value(), entry);
        EXPECT_EQ(DebugMenuItemDate::CurrentDate().year, year) << "selecting the entry changes no date";
    }
}

TEST_F(DebugScene, ChoosingADateKeepsItAndThirtiethFebruaryKeepsTheOneBefore)
{
    DebugMenuItemDate::CurrentDate() = engine::LocalDateTime{2024, 6, 11};
    Open("Debug");
    engine::CaptureLog log;
    // Entry 1 is February. The day stays 11, and the new date is logged with zeros in front.
    Dropdown("Month").SetValue(1);
    EXPECT_EQ(DebugMenuItemDate::CurrentDate(), (engine::LocalDateTime{2024, 2, 11}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "2024/02/11"));
    // Entry 29 is the 30th. The refused choice leaves the date at the 11th, and the next choice,
    // entry 28, makes it the 29th.
    Dropdown("Day").SetValue(29);
    EXPECT_EQ(DebugMenuItemDate::CurrentDate(), (engine::LocalDateTime{2024, 2, 11})) << "30 February is no date";
    Dropdown("Day").SetValue(28);
    EXPECT_EQ(DebugMenuItemDate::CurrentDate(), (engine::LocalDateTime{2024, 2, 29})) << "2024 is a leap year";
    // Entry 23 is 2023, which has no 29 February, so the whole earlier date is kept, year
    // included.
    Dropdown("Year").SetValue(23);
    EXPECT_EQ(DebugMenuItemDate::CurrentDate(), (engine::LocalDateTime{2024, 2, 29})) << "2023 is not";

    // The date belongs to the run, not to the scene.
    Open("Debug");
    EXPECT_EQ(Dropdown("Day").Value(), 28);
}

TEST_F(DebugScene, WithoutAStoredTokenThePushItemShowsNoneAndCopiesIt)
{
    Open("Debug");
    // The copy button is inside the panel, which has to be visible before it can be tapped.
    ShowPanel();
    const std::string shown = std::string(TOKEN) + "/Token";
    EXPECT_EQ(Get<engine::Text>(shown).text, "none");
    // A known old value proves that the tap really wrote to the clipboard.
    device->clipboard = "old";
    TapObject(std::string(TOKEN) + "/CopyButton");
    EXPECT_EQ(device->clipboard, "none");

    // Shown again each time the item is enabled.
    ASSERT_TRUE(engine::PreferenceStore::Shared().SetString("PushMessageToken", "tok-123:abc"));
    // Hides the panel so that ShowPanel enables the item anew, which makes it read the token just
    // stored.
    TapObject("Canvas/DebugButton");
    ShowPanel();
    EXPECT_EQ(Get<engine::Text>(shown).text, "tok-123:abc");
    TapObject(std::string(TOKEN) + "/CopyButton");
    EXPECT_EQ(device->clipboard, "tok-123:abc");
}

TEST_F(DebugScene, TheConsoleShowsTheDeveloperLogInColour)
{
    Open("Debug");
    engine::Log::Warning("careful");
    engine::Log::Info("hello");
    const std::string shown = Get<engine::Text>("Canvas/ConsoleBack/Console").text;
    const std::string expected = "<color=yellow>careful</color>\nhello\n";
    // Only the end of the text is compared, since opening the scene may have logged lines of its
    // own. The size check comes first because the unsigned subtraction below would wrap on a
    // shorter text.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(shown.substr(shown.size() - expected.size()), expected);
}
