/*
 * Drives the whole tool bar through opened scenes and checks what its buttons do: level requests,
 * dialogs, settings, the child lock, the help panels and the handlers that cards hook in. Tests
 * open a scene through the fixture, press a button by method call or by touch, step frames, then
 * look at the recorded requests, the bar's state and what is shown. Requests pile up over a test
 * and a load completes when FinishLoad is called, so the frames between click and request can be
 * checked one by one.
 */
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "tests/shell/ToolMenuFixture.h"
#include "tests/support/MemoryAssetSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Flag = ToolMenu::ToolTypeFlag;
using Pre = ToolMenu::ToolMenuButtonPreHandler;
using Post = ToolMenu::ToolMenuButtonPostHandler;

// A card's hooks into the tool bar, each noting its call in the shared journal.
class CardHooks : public engine::Behaviour
{
    ENGINE_TYPE(CardHooks, engine::Behaviour)
public:
    std::vector<std::string>* journal = nullptr;
    bool take = false;
    // Optional extra step, run after the hook has noted its own name. It lets a test record the
    // state at the moment of the call, and those entries follow the hook's entry in the journal.
    std::function<void()> also;

    bool Before()
    {
        journal->push_back(GetGameObject().Name() + ".Before");
        if (also)
            also();
        return take;
    }
    void After()
    {
        journal->push_back(GetGameObject().Name() + ".After");
        if (also)
            also();
    }
};

} // namespace

ENGINE_DEFINE_TYPE(CardHooks)
void CardHooks::Describe(engine::TypeBuilder<CardHooks>&) {}

class ToolMenuTest : public ToolMenuFixture
{
protected:
    CardHooks& Hooks(const std::string& name, bool take = false)
    {
        CardHooks& hooks = engine::GameObject::Create(name).AddComponent<CardHooks>();
        hooks.journal = &journal;
        hooks.take = take;
        return hooks;
    }

    // Reduces the recorded requests to their level names, oldest first, for tests that do not care
    // about hold or time.
    std::vector<std::string> RequestedLevels() const
    {
        std::vector<std::string> out;
        for (const Request& r : requests)
            out.push_back(r.level);
        return out;
    }

    std::vector<std::string> journal;
};

TEST_F(ToolMenuTest, APreHandlerThatTakesTheClickStopsTheDefaultActionAndThePostHandlers)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    CardHooks& taker = Hooks("taker", true);
    CardHooks& passer = Hooks("passer", false);
    menu.RegisterPreMenuHandler(Flag::Card, Pre(taker, &CardHooks::Before));
    menu.RegisterPreMenuHandler(Flag::Card, Pre(passer, &CardHooks::Before));
    menu.RegisterPostMenuHandler(Flag::Card, Post(passer, &CardHooks::After));

    // The taker is registered first and answers true, yet the passer's pre-handler still runs. The
    // combined answer is what cancels the default action and the passer's post-handler.
    menu.OnClickFoodButton();
    // Twenty frames go well past the fourth frame, where a click that was not taken would have
    // made its request.
    Frames(20);

    EXPECT_EQ(journal, (std::vector<std::string>{"taker.Before", "passer.Before"}));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(BarState(), "Shown");
    EXPECT_EQ(ContentManager::Instance()->reservedState, ContentEntireState::None);
}

TEST_F(ToolMenuTest, CardInACardPlaysOutThenAsksForSelectAfterATenthWithAHold)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    CardHooks& hooks = Hooks("card");
    ContentManager* content = ContentManager::Instance();
    // The hook looks at the requests and the reserved state from inside the click, which fixes the
    // order: out-animation reserved, post-handlers called, request made later.
    hooks.also = [&]
    {
        journal.push_back("requests " + std::to_string(requests.size()));
        journal.push_back(content->reservedState == ContentEntireState::Out ? "out" : "no out");
    };
    menu.RegisterPostMenuHandler(Flag::Card, Post(hooks, &CardHooks::After));
    // Read before the click, so the time of the request can be measured against it below.
    const float clicked = static_cast<float>(engine::Time::time());

    menu.OnClickFoodButton();
    EXPECT_EQ(journal, (std::vector<std::string>{"card.After", "requests 0", "out"}))
        << "post-handlers run once the out-animation has begun, before the request";
    Frames(1);
    EXPECT_EQ(BarState(), "Out");
    // Frames here last about 0.031 s. Three of them come to 0.094 s, short of the 0.1 s delay, and
    // the fourth reaches 0.125 s, so the request falls in that frame.
    Frames(2);
    EXPECT_TRUE(requests.empty()) << "three frames are less than 0.1 s";
    Frames(1);
    // Stops the test when there is no request, because the next lines index the first one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].level, "Select");
    EXPECT_FLOAT_EQ(requests[0].hold, 0.4f);
    EXPECT_GE(requests[0].time - clicked, 0.1f);
    FinishLoad();
    EXPECT_EQ(Active(), "Select");
}

TEST_F(ToolMenuTest, HomeAsksFirstAndYesLoadsTopAtOnce)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    // A page other than the reset value, so the test can tell that No keeps it at 3 and Yes sets
    // it to -1.
    game->currentPageIndex = 3;
    CardHooks& hooks = Hooks("card");
    // The window is used without a null check. That holds because the post-handlers run after the
    // question has been opened.
    hooks.also = [&] { journal.push_back(DialogWindow::Instance()->Showing() ? "asking" : "not asking"); };
    menu.RegisterPostMenuHandler(Flag::Home, Post(hooks, &CardHooks::After));
    int opened = 0;
    int closed = 0;
    menu.HomeDialogOpen.AddListener([&] { ++opened; });
    menu.HomeDialogClose.AddListener([&] { ++closed; });

    menu.OnClickHomeButton();
    EXPECT_EQ(journal, (std::vector<std::string>{"card.After", "asking"}));
    EXPECT_EQ(opened, 1);
    DialogWindow* window = DialogWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currentType(), DialogWindow::DialogType::YesNo);
    EXPECT_EQ(window->titleText.Get()->text, "Attention!");
    EXPECT_EQ(window->messageText.Get()->text, "Back to top menu?");

    // False is the No answer. It fires the close event as Yes does, so the count stands at 1 here
    // and at 2 after the second question.
    window->OnButtonClick(false);
    Frames(20);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(requests.empty()) << "No only closes the question";
    EXPECT_EQ(game->currentPageIndex, 3);

    menu.OnClickHomeButton();
    DialogWindow::Instance()->OnButtonClick(true);
    EXPECT_EQ(closed, 2);
    // No frame is stepped between the answer and this check, so a delay like the one for Card
    // would fail it.
    ASSERT_EQ(requests.size(), 1u) << "Yes asks for the top menu in the same call";
    EXPECT_EQ(requests[0].level, "Top");
    EXPECT_FLOAT_EQ(requests[0].hold, 0.0f);
    EXPECT_EQ(game->currentPageIndex, -1);
    EXPECT_EQ(ContentManager::Instance()->reservedState, ContentEntireState::None) << "no out-animation";
    FinishLoad();
    EXPECT_EQ(Active(), "Top");
}

TEST_F(ToolMenuTest, HomeAsksInTheCurrentLanguage)
{
    struct Case
    {
        LocalizeSystem::Language language;
        const char* title;
        const char* message;
    };
    // Unknown stands for a language without texts of its own and expects the English ones.
    const Case cases[] = {
        {LocalizeSystem::Language::Japanese, "かくにん", "ホームにもどりますか？"},
        {LocalizeSystem::Language::English, "Attention!", "Back to top menu?"},
        {LocalizeSystem::Language::Chinese, "确认", "要返回主页吗?"},
        {LocalizeSystem::Language::Unknown, "Attention!", "Back to top menu?"},
    };
    Open("Bike");
    for (const Case& c : cases)
    {
        // The language changes while the scene stays open, so the texts have to be looked up at
        // each click and not once when the bar is made.
        engine::FindObjectOfType<LocalizeSystem>()->currentLanguage = c.language;
        Menu().OnClickHomeButton();
        DialogWindow* window = DialogWindow::Instance();
        EXPECT_EQ(window->titleText.Get()->text, c.title);
        EXPECT_EQ(window->messageText.Get()->text, c.message);
        // Closes the question so that the next round starts with none open.
        window->OnButtonClick(false);
    }
}

TEST_F(ToolMenuTest, ChangeNeverPicksTheCurrentCardAHyperEditionOrAnyOfTheLastFivePicks)
{
    // The script yields 0.0 for the draw, which picks the first entry among the fresh candidates
    // and makes the sequence predictable.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.0}));
    Open("Bike");
    ToolMenu& menu = Menu();
    // The first fresh candidate each time, in catalogue order; Cake is catalogued but not in the build list.
    const std::vector<std::string> expected{"Drums", "Grapes", "Piano", "Toilet", "Ukulele", "Bomb", "Drums"};
    std::vector<std::string> picks;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // The history holds five picks. After Ukulele it is full, so Bomb is the one left; adding
        // Bomb pushes out the oldest, Drums, which makes Drums fresh again for the seventh pick.
        menu.OnChangeButtonClick();
        // The pick is noted in the history within the call, before a frame has run, so it can be
        // read here even though the level request comes later.
        picks.push_back(scenes->randomLevelHistory.back());
        EXPECT_LE(scenes->randomLevelHistory.size(), 5u);
    }
    EXPECT_EQ(picks, expected);
    EXPECT_EQ(ContentManager::Instance()->reservedState, ContentEntireState::Out);
    EXPECT_EQ(scenes->randomLevelHistory, (std::vector<std::string>{"Piano", "Toilet", "Ukulele", "Bomb", "Drums"}));
    Frames(4);
    EXPECT_EQ(RequestedLevels(), (std::vector<std::string>{"Drums"})) << "later requests are refused while loading";

    // Seeded draws over many picks: never the current card, the hyper edition, a card outside the build list, or
    // one of the five picks before.
    engine::Random::Replace(nullptr);
    // A fixed seed gives the sixty draws the same values on each run, so a failure can be
    // repeated.
    engine::Random::Seed(7);
    for (int i = 0; i < 60; ++i)
    {
        // Has to be a copy: the call below appends its pick to this same list and may drop the
        // oldest, and the pick must be compared with the list as it was.
        const std::vector<std::string> before = scenes->randomLevelHistory;
        menu.LoadRandomContent();
        const std::string pick = scenes->randomLevelHistory.back();
        EXPECT_TRUE(pick != "Bike" && pick != "Toilet_hyper" && pick != "Cake") << pick;
        EXPECT_EQ(std::count(before.begin(), before.end(), pick), 0) << pick;
    }
}

TEST_F(ToolMenuTest, ARandomPickWithEveryCandidateTakenFallsBackToTheOldestPick)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> candidates;
        std::vector<std::string> history;
        int draw;
        std::string pick;
    };
    // In the first case B is taken, leaving A and C, and 3 modulo 2 is 1, which gives C. In the
    // third both candidates are taken: the draw of 7 plays no part, X is passed over because it is
    // no candidate, and B is the oldest that is one. Without candidates the result is an empty
    // name, even with a history.
    const Case cases[] = {
        {"modulo the fresh ones", {"A", "B", "C"}, {"B"}, 3, "C"},
        {"first fresh one", {"A", "B", "C"}, {"A"}, 0, "B"},
        {"all taken: oldest still a candidate", {"A", "B"}, {"X", "B", "A"}, 7, "B"},
        {"no candidates", {}, {"A"}, 5, ""},
        {"nothing at all", {}, {}, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolMenu::PickRandomLevel(c.candidates, c.history, c.draw), c.pick) << c.what;
}

TEST_F(ToolMenuTest, AFallbackPickMovesToTheEndOfTheHistory)
{
    Open("Bike");
    auto small = std::make_shared<SceneInfoObject>();
    for (const char* card : {"Bike", "Drums", "Grapes"})
        small->sceneInfoList.push_back({std::string("Scenes/") + card + ".json", SceneInfo::ContentPackType::Pack_0});
    // The small catalogue replaces the full one after the scene has opened. With Bike on screen,
    // Drums and Grapes are the candidates, and the history set below takes both.
    scenes->sceneInfoObj = small;
    scenes->randomLevelHistory = {"Drums", "Grapes"};

    Menu().LoadRandomContent();
    // Drums was the oldest entry. It is moved and not added a second time, so the list keeps two
    // entries and Grapes becomes the next to fall back to.
    EXPECT_EQ(scenes->randomLevelHistory, (std::vector<std::string>{"Grapes", "Drums"}));
    Frames(4);
    EXPECT_EQ(RequestedLevels(), (std::vector<std::string>{"Drums"}));
}

TEST_F(ToolMenuTest, ResetModeReloadsTheCurrentLevelEvenInAHyperEdition)
{
    // Saved before the scene opens, so the mode is in place when the bar is made and chooses
    // between the Reset and Change buttons.
    SaveDataManager::Instance().SetChangeButtonMode(static_cast<int>(ToolMenu::ChangeButtonMode::Reset));
    Open("Toilet_hyper");
    EXPECT_TRUE(Shown("Reset"));
    EXPECT_FALSE(Shown("Change"));

    Menu().OnChangeButtonClick();
    EXPECT_EQ(ContentManager::Instance()->reservedState, ContentEntireState::Out);
    // The reload waits as long as any other card change: nothing after three frames, the request
    // in the fourth.
    Frames(3);
    EXPECT_TRUE(requests.empty());
    Frames(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].level, "Toilet_hyper");
    EXPECT_FLOAT_EQ(requests[0].hold, 0.4f);
    // A reset is not a random pick, so it must leave the history of picks alone.
    EXPECT_TRUE(scenes->randomLevelHistory.empty());
    FinishLoad();
    EXPECT_EQ(Active(), "Toilet_hyper");
}

TEST_F(ToolMenuTest, HyperSwitchesBetweenACardAndItsHyperEdition)
{
    Open("Toilet");
    EXPECT_TRUE(Shown("Hyper"));
    EXPECT_FALSE(Shown("Normal"));
    Menu().OnClickHyperButton();
    EXPECT_EQ(ContentManager::Instance()->reservedState, ContentEntireState::Out);
    Frames(3);
    EXPECT_TRUE(requests.empty());
    Frames(1);
    ASSERT_EQ(RequestedLevels(), (std::vector<std::string>{"Toilet_hyper"}));
    EXPECT_FLOAT_EQ(requests[0].hold, 0.4f);
    FinishLoad();
    Frames(1);

    // Fetched again after the load, because the hyper scene comes with its own bar. A reference
    // held from the Toilet scene would belong to the old one.
    ToolMenu& hyper = Menu();
    EXPECT_TRUE(hyper.isHyper());
    EXPECT_TRUE(Shown("Normal"));
    EXPECT_FALSE(Shown("Hyper"));
    // The hyper look covers both the bar's area and the camera behind it, each with its own colour
    // from the menu.
    EXPECT_EQ(hyper.contentAreaImage.Get()->color, hyper.hyperBgColor);
    EXPECT_EQ(engine::Camera::Main()->backgroundColor, hyper.hyperCameraColor);
    hyper.OnClickHyperButton();
    Frames(4);
    // The list still holds the first request, so the way back appears as the second entry.
    EXPECT_EQ(RequestedLevels(), (std::vector<std::string>{"Toilet_hyper", "Toilet"}));
}

TEST_F(ToolMenuTest, EachSceneShowsItsButtons)
{
    struct Case
    {
        const char* level;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // Select offers no card change at all, and Bike offers no edition switch. Toilet, which has a
    // hyper edition, adds the Hyper button; its row lists just the buttons that matter for that
    // difference.
    const Case cases[] = {
        {"Select", {"Home", "Card", "Sound", "Help", "Lock", "Name", "Color"}, {"Change", "Reset", "Hyper", "Normal"}},
        {"Bike", {"Home", "Card", "Change", "Sound", "Help", "Lock", "Name", "Color"}, {"Reset", "Hyper", "Normal"}},
        {"Toilet", {"Change", "Hyper"}, {"Reset", "Normal"}},
    };
    for (const Case& c : cases)
    {
        Open(c.level);
        for (const std::string& name : c.shown)
            EXPECT_TRUE(Shown(name)) << c.level << ": " << name;
        for (const std::string& name : c.hidden)
            EXPECT_FALSE(Shown(name)) << c.level << ": " << name;
        EXPECT_FALSE(engine::FindGameObject("Menu/CommonMenu(Clone)/Icons16x9")) << "the 16:9 row on a 4:3 screen";
    }
}

TEST_F(ToolMenuTest, ACardOpenedFromSelectPlaysTheBarIn)
{
    // Loads through the scene manager step by step, since the bar's first state depends on the
    // scene that was left. Coming from Select it plays in, while going from Bike to Drums it
    // stands there at once.
    scenes->LoadLevelAsync("Select", nullptr);
    FinishLoad();
    scenes->LoadLevelAsync("Bike", nullptr);
    FinishLoad();
    Frames(1);
    EXPECT_EQ(BarState(), "In");
    scenes->LoadLevelAsync("Drums", nullptr);
    FinishLoad();
    Frames(1);
    EXPECT_EQ(BarState(), "Shown") << "only after Select";
}

TEST_F(ToolMenuTest, CardInSelectStartsARandomCard)
{
    Open("Select");
    // Set up before the click so that the warning it causes is caught.
    engine::CaptureLog log;
    Menu().OnClickFoodButton();
    Frames(4);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].level, "Select");
    // The requested level is also the one entry in the history, so this button uses the same
    // random pick as Change and counts towards the last five.
    EXPECT_EQ(scenes->randomLevelHistory, (std::vector<std::string>{requests[0].level}));
    EXPECT_EQ(BarState(), "Shown") << "the bar stays in the menu";
    EXPECT_TRUE(log.Contains("has no live SelectMain")) << "this fixture menu has no selection menu to fly out";
}

TEST_F(ToolMenuTest, NameAndColourButtonsReachTheirPostHandlersAndKeepTheirSettingAcrossScenes)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    CardHooks& title = Hooks("title");
    CardHooks& colour = Hooks("colour");
    menu.RegisterPostMenuHandler(Flag::Name, Post(title, &CardHooks::After));
    menu.RegisterPostMenuHandler(Flag::Color, Post(colour, &CardHooks::After));
    // Both lambdas read the setting from inside the post-handler. They see the new value, which
    // shows that the switch is made before the handlers are called.
    title.also = [&] { journal.push_back(ToolMenu::NameHidden ? "hidden" : "shown"); };
    colour.also = [&] { journal.push_back(ToolMenu::ColorSilhouette ? "silhouette" : "colour"); };

    Tap("Name");
    Tap("Color");
    EXPECT_EQ(journal, (std::vector<std::string>{"title.After", "hidden", "colour.After", "silhouette"}));
    EXPECT_TRUE(Shown("Name/Off"));
    EXPECT_TRUE(Shown("Color/Off"));
    EXPECT_FALSE(Shown("Sound/Off"));

    // The settings are static members, so they outlive the Bike bar. The new bar has to read them
    // when it is made for its marks to agree.
    Open("Drums");
    EXPECT_TRUE(Shown("Name/Off")) << "a new bar shows the run's settings";
    EXPECT_TRUE(Shown("Color/Off"));
    Tap("Name");
    EXPECT_FALSE(ToolMenu::NameHidden);
    EXPECT_FALSE(Shown("Name/Off"));
}

TEST_F(ToolMenuTest, SoundSwitchesTheMuteAndItsMark)
{
    Open("Bike");
    Tap("Sound");
    EXPECT_TRUE(AudioManager::Instance()->Mute());
    EXPECT_TRUE(Shown("Sound/Off"));
    Tap("Sound");
    EXPECT_FALSE(AudioManager::Instance()->Mute());
    EXPECT_FALSE(Shown("Sound/Off"));
}

TEST_F(ToolMenuTest, HelpShowsAndHidesItsPanels)
{
    Open("Bike");
    EXPECT_FALSE(Shown("HelpPanel/Home"));
    Tap("Help");
    // The flag and the visible panels are checked together, so that one cannot change without the
    // other.
    EXPECT_TRUE(Menu().helpPanelActive);
    EXPECT_TRUE(Shown("HelpPanel/Home"));
    Tap("Help");
    EXPECT_FALSE(Shown("HelpPanel/Home"));
}

TEST_F(ToolMenuTest, HoldingLockThreeSecondsLocksHomeAndSoundUntilHeldAgain)
{
    Open("Bike");
    engine::GameObject* lock = Button("Lock");
    ASSERT_NE(lock, nullptr);
    // A real touch at the button's place on screen starts the long press, so its timing is covered
    // as well as the handler.
    Touch(engine::TouchAction::Down, PixelOf(*lock));
    EXPECT_TRUE(Shown("LockMessage")) << "the hint shows while the button is held";
    Frames(95); // 2.97 s
    EXPECT_FALSE(ToolMenu::childLock);
    // The frames now add up to 97, about 3.03 s, which passes the three seconds that 95 frames had
    // not reached.
    Frames(2);
    EXPECT_TRUE(ToolMenu::childLock);
    EXPECT_FALSE(Shown("LockMessage"));
    // Lifting the finger after the lock has closed must not open it again; the checks below still
    // expect it closed.
    Touch(engine::TouchAction::Up, PixelOf(*lock));

    for (const char* name : {"Home", "Sound"})
    {
        EXPECT_FALSE(Button(name)->GetComponent<VyxElement>()->Enabled()) << name;
        // A locked button is shown at half brightness as well as being disabled. Opening the lock
        // restores the full 1.0.
        EXPECT_FLOAT_EQ(Button(name)->GetComponent<engine::SpriteRenderer>()->color.r, 0.5f) << name;
    }
    EXPECT_TRUE(Button("Card")->GetComponent<VyxElement>()->Enabled());
    Tap("Home");
    // No window may have been made yet in this test, so the instance is tested before it is asked.
    EXPECT_FALSE(DialogWindow::Instance() && DialogWindow::Instance()->Showing()) << "a locked button hears nothing";

    Open("Drums");
    EXPECT_FALSE(Button("Home")->GetComponent<VyxElement>()->Enabled()) << "the lock holds in the next scene";
    // Calls the handler directly instead of holding for another three seconds. The same handler
    // closes and opens the lock, depending on its current state.
    Menu().OnLongTapLockButton();
    EXPECT_FALSE(ToolMenu::childLock);
    EXPECT_TRUE(Button("Home")->GetComponent<VyxElement>()->Enabled());
    EXPECT_FLOAT_EQ(Button("Home")->GetComponent<engine::SpriteRenderer>()->color.r, 1.0f);
}

TEST_F(ToolMenuTest, ReleasingLockEarlyHidesTheHintAndLocksNothing)
{
    // The size is set before the scene opens, so the bar is built with its 16:9 row, and the
    // button is looked up there.
    engine::Screen::SetSize(1280, 720);
    Open("Bike");
    engine::GameObject* lock = Button("Lock", "Icons16x9");
    ASSERT_NE(lock, nullptr);
    Touch(engine::TouchAction::Down, PixelOf(*lock));
    EXPECT_TRUE(Shown("LockMessage", "Icons16x9"));
    Frames(90); // about 2.8 s
    Touch(engine::TouchAction::Up, PixelOf(*lock));
    EXPECT_FALSE(Shown("LockMessage", "Icons16x9"));
    // Carries the time since the press to about 3.1 s. A long press still counting after the
    // release would lock within these frames.
    Frames(10);
    EXPECT_FALSE(ToolMenu::childLock) << "a release stops the long press";
}

TEST_F(ToolMenuTest, LockPreHandlersCanKeepTheLockAsItIs)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    CardHooks& keeper = Hooks("keeper", true);
    menu.RegisterPreMenuHandler(Flag::Lock, Pre(keeper, &CardHooks::Before));
    // The long tap goes through the pre-handlers by default, and the keeper's true answer leaves
    // the lock open.
    menu.OnLongTapLockButton();
    EXPECT_FALSE(ToolMenu::childLock);
    // With false the pre-handlers are left out, so the lock closes and the journal keeps its
    // single entry from the first call.
    menu.OnLongTapLockButton(false);
    EXPECT_TRUE(ToolMenu::childLock) << "without the handlers";
    EXPECT_EQ(journal, (std::vector<std::string>{"keeper.Before"}));
}

namespace
{
// A card part that never finishes flying, so the scene stays in motion.
class NeverLands : public engine::Behaviour, public IContentItem
{
    ENGINE_TYPE(NeverLands, engine::Behaviour)
public:
    void BeginState(ContentEntireState) override {}
    void EndState(ContentEntireState) override {}
    void UpdateState(ContentEntireState) override {}
    // As long as one item answers false, the state cannot end, which keeps the content manager
    // moving for as long as the test needs.
    bool IsEndState(ContentEntireState) override { return false; }
};
} // namespace

ENGINE_DEFINE_TYPE(NeverLands)
void NeverLands::Describe(engine::TypeBuilder<NeverLands>&) {}

TEST_F(ToolMenuTest, LockIgnoresPressReleaseAndLongPressWhileTheCardMoves)
{
    Open("Bike");
    engine::GameObject::Create("Part").AddComponent<NeverLands>();
    // Starts the in-state again, now that the part exists. The scene had already opened without
    // it.
    ContentManager::Instance()->PlayIn();
    Frames(2);
    // Without this motion the checks below would test an ordinary press, so the test stops here if
    // it is missing.
    ASSERT_TRUE(ContentManager::Instance()->IsMoving());
    ToolMenu& menu = Menu();
    menu.OnPressLockButton();
    EXPECT_FALSE(Shown("LockMessage"));
    menu.OnLongTapLockButton();
    EXPECT_FALSE(ToolMenu::childLock);
}

TEST_F(ToolMenuTest, HandlersMayRegisterAndRemoveHandlersWhileTheyAreCalled)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    CardHooks& first = Hooks("first");
    CardHooks& second = Hooks("second");
    CardHooks& third = Hooks("third");
    CardHooks& fourth = Hooks("fourth");
    // While it is being called, the first hook removes itself and adds two others. It would do so
    // again at a second call, but by then it is no longer registered.
    first.also = [&]
    {
        menu.UnregisterPostMenuHandler(Flag::Help, Post(first, &CardHooks::After));
        menu.RegisterPostMenuHandler(Flag::Help, Post(third, &CardHooks::After));
        menu.RegisterPostMenuHandler(Flag::Help, Post(fourth, &CardHooks::After));
    };
    menu.RegisterPostMenuHandler(Flag::Help, Post(first, &CardHooks::After));
    menu.RegisterPostMenuHandler(Flag::Help, Post(second, &CardHooks::After));
    // The changes must not touch the walk in progress: second is still reached although the entry
    // before it has gone, and third and fourth wait for the next call.
    menu.ExecutePostMenuHandler(Flag::Help);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.After", "second.After"}))
        << "the walk goes over the list as it was";
    journal.clear();
    menu.ExecutePostMenuHandler(Flag::Help);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.After", "third.After", "fourth.After"}));
}

TEST_F(ToolMenuTest, AHandlerWhoseObjectIsGoneIsSkipped)
{
    Open("Bike");
    ToolMenu& menu = Menu();
    // The hook would answer true if it were called, so both the false result and the empty journal
    // show that it was skipped.
    CardHooks& gone = Hooks("gone", true);
    menu.RegisterPreMenuHandler(Flag::Sound, Pre(gone, &CardHooks::Before));
    engine::Destroy(gone.GetGameObject());
    // Lets the destruction take effect before the handlers are run.
    Frames(1);
    EXPECT_FALSE(menu.ExecutePreMenuHandler(Flag::Sound));
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToolMenuTest, ASceneMissingFromTheCatalogueIsReportedAndTheBarStillWorks)
{
    // Capturing starts before the scene exists, because the message comes while the bar is being
    // set up.
    engine::CaptureLog log;
    // The scene is made by hand, with a loader of its own added below, since Open is for the
    // scenes the catalogue knows.
    app->CreateScene("Loose");
    Frames(1);
    engine::GameObject& holder = engine::GameObject::Create("Menu");
    holder.AddComponent<CommonMenuLoader>();
    Frames(1);
    EXPECT_TRUE(log.Contains("ToolMenu: the scene catalogue has no entry for Loose"));
    EXPECT_FALSE(Shown("Hyper"));
    Menu().OnClickFoodButton();
    Frames(4);
    // Without a catalogue entry the scene is treated as a plain card: there is no hyper switch,
    // and the Card button leads to Select.
    EXPECT_EQ(RequestedLevels(), (std::vector<std::string>{"Select"}));
}

TEST_F(ToolMenuTest, TheButtonOnlyBarHasNoFrame)
{
    Open("Bike");
    engine::GameObject& holder = engine::GameObject::Create("Plain");
    // The loader makes its bar as soon as it comes to life. Keeping the holder inactive leaves
    // time to set buttonOnly; on an active object the full bar would be made first.
    holder.SetActive(false);
    holder.AddComponent<CommonMenuLoader>().buttonOnly = true;
    holder.SetActive(true);
    const engine::GameObject* bar = engine::FindGameObject("Plain/CommonMenu_buttonOnly(Clone)");
    ASSERT_NE(bar, nullptr) << "made as soon as the loader is created";
    // Code that uses the frame's image has to allow for null, because this template has none.
    EXPECT_EQ(bar->GetComponent<ToolMenu>()->contentAreaImage.Get(), nullptr);
    EXPECT_NE(bar->FindChild("Icons4x3/Home"), nullptr);
    EXPECT_NE(engine::FindGameObject("Menu/CommonMenu(Clone)/Frame/Area"), nullptr) << "the full bar has one";
}

TEST_F(ToolMenuTest, ABrokenTemplateIsReportedAndTheSceneRunsOn)
{
    auto memory = std::make_shared<MemoryAssetSource>();
    // The text breaks off inside the array, so it cannot be parsed. It takes the place of the real
    // template under the same path, while the full bar's template stays readable for the scene.
    memory->files["Menu/CommonMenu_buttonOnly.json"] = "{\"objects\": [";
    engine::AssetFiles::Mount(memory, true);
    Open("Bike");
    engine::CaptureLog log;
    engine::GameObject& holder = engine::GameObject::Create("Plain");
    holder.SetActive(false);
    holder.AddComponent<CommonMenuLoader>().buttonOnly = true;
    holder.SetActive(true);
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CommonMenuLoader: cannot load Menu/CommonMenu_buttonOnly"));
    // A failed load leaves nothing half-made under the holder.
    EXPECT_EQ(holder.ChildCount(), 0u);
    Menu().OnClickNameButton();
    EXPECT_TRUE(ToolMenu::NameHidden) << "the scene's own bar still works";
    // The mounted files are shared by the process, so the broken template has to go before other
    // tests load the bar.
    engine::AssetFiles::Unmount(*memory);
}

TEST_F(ToolMenuTest, AWideScreenShowsTheWideRowAndItsButtonsWork)
{
    engine::Screen::SetSize(1280, 720);
    Open("Bike");
    EXPECT_NE(Button("Home", "Icons16x9"), nullptr);
    // Without a row name the lookup goes to the 4:3 row, which must not be showing on this screen.
    EXPECT_FALSE(Shown("Home"));
    Tap("Name", "Icons16x9");
    Tap("Sound", "Icons16x9");
    Tap("Help", "Icons16x9");
    EXPECT_TRUE(ToolMenu::NameHidden);
    EXPECT_TRUE(AudioManager::Instance()->Mute());
    EXPECT_NE(Button("HelpPanel/Lock", "Icons16x9"), nullptr);
    Tap("Change", "Icons16x9");
    Frames(4);
    // The wide row's Change button follows the usual course, with its request made by the fourth
    // frame.
    EXPECT_EQ(requests.size(), 1u);
}
