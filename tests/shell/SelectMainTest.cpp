/*
 * Runs the card menu scene headless: it loads "Select" from fixture assets, injects touches and
 * steps frames until a condition holds. A typical test opens the menu, waits for it to be ready,
 * brings up a page, taps or swipes, and then looks at the menu, the scene manager or the audio
 * cache. Much of the state is process-wide, such as the screen, the mounted files and the device
 * services, so SetUp installs it before the application and TearDown puts it back. Pages count
 * from 0, and the menu opens on page 1 when nothing is remembered.
 */
#include "shell/select/SelectMain.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/select/SelectCaption.h"
#include "shell/select/SelectIconBuilder.h"
#include "shell/select/SelectItem.h"
#include "shell/toolbar/CommonMenuLoader.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/engine/platform/TempFolder.h"
#include "touch/content/ContentInOutMove.h"
#include "touch/content/ContentManager.h"
#include "touch/easer/EaserScale.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectCustom.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr const char* PAGE0 = "Canvas/View/Content/Page0/Icons/";

// The real "Select" scene over a build list of the menu and two stand-in cards, Piano and Toilet (the fourth and
// fifth cards of the catalogue, so on page 0), on a headless 1024 x 768 screen.
class SelectMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        // Saved data goes into the temporary folder, so no earlier run is remembered and the
        // user's own files stay untouched.
        engine::AppPaths::OverrideDataDir(data.Path());
        engine::AudioMixer::Shared().Reset();
        engine::AssetFiles::ResetToDefault();
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/shell/fixtures/select"));
        // Cached assets are dropped once the mounts have changed, so that nothing loaded by an
        // earlier test is reused.
        engine::AssetStore::Clear();
        // The client writes to a recording sink instead of a real service, and its dependency
        // check answers Available at once.
        AnalyticsManager::SetClientFactory(
            []
            {
                return std::make_unique<engine::AnalyticsClient>(
                    std::make_unique<engine::RecordingAnalyticsSink>(),
                    [] { return engine::AnalyticsDependencyStatus::Available; });
            });
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        app = std::make_unique<engine::Application>();
        audio = std::make_unique<engine::AudioSystem>(*app);
        app->AddSystem(input);
        loader = std::make_unique<engine::SceneLoader>(*app);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of setting up. The input system is a member, not owned
        // by the application, so it is unregistered while the application still exists. The loader
        // and the audio system were built on the application and go before it.
        loader.reset();
        app->RemoveSystem(input);
        audio.reset();
        app.reset();
        AnalyticsManager::SetClientFactory(nullptr);
        engine::DeviceServices::Install(nullptr);
        // A menu run leaves the log switched off, and that switch is static.
        engine::Log::SetEnabled(true);
        engine::AssetStore::Clear();
        engine::AssetFiles::ResetToDefault();
        engine::AppPaths::OverrideDataDir("");
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The path is looked up in the active scene on each call, so a pointer found here belongs to
    // that scene and must not be kept across a load.
    engine::GameObject* Find(const std::string& path) const { return app->ActiveScene().Find(path); }
    // Needs the Select scene to be active, because the lookup is dereferenced without a null
    // check.
    SelectMain& Menu() const { return *Find("SelectMain")->GetComponent<SelectMain>(); }
    ScrollRectCustom& View() const { return *Find("Canvas/View")->GetComponent<ScrollRectCustom>(); }
    static ContentEntireState State() { return ContentManager::Instance()->CurrentState(); }

    // Loads the menu and runs until its icons have landed.
    void Open()
    {
        ASSERT_TRUE(loader->LoadScene("Select"));
        RunUntil([] { return ContentManager::Instance() && State() == ContentEntireState::Play; });
    }
    template <typename Condition>
    void RunUntil(Condition condition, int frames = 600)
    {
        // The condition is tested before each frame, so no frame runs if it already holds. The
        // frame limit keeps a wait that never succeeds from hanging the test.
        for (int i = 0; i < frames && !condition(); ++i)
            app->Frame();
        // A fatal failure returns from this helper only; the calling test goes on.
        ASSERT_TRUE(condition());
    }
    glm::vec2 ScreenPoint(const std::string& path) const
    {
        glm::vec2 at;
        EXPECT_TRUE(engine::Canvas::ScreenPointOf(*Find(path), at)) << path;
        return at;
    }
    void Tap(glm::vec2 at)
    {
        // Down and up are a frame apart, so that the press and the release are each handled in a
        // frame of their own.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
        app->Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
        app->Frame();
    }
    void ShowPage(int page)
    {
        // SetPage is given the distance from the current page, not the target: from page 1 to page
        // 0 it is -1. The wait then needs both the new index and the end of the scroll, as icon
        // positions read earlier would be out of date.
        View().SetPage(page - View().GetCurrentPageIndex(0, -200), 0);
        RunUntil([&] { return Menu().selectingPage == page && !View().IsScrolling(); });
    }
    static bool Played(const std::string& clipName)
    {
        // Looks in the sound cache, so true means that the clip was asked for and did load, not
        // that it is sounding now. An entry with a null clip counts as not played.
        for (const auto& entry : AudioManager::Instance()->seCache.dataList)
            if (entry.resourcePath == "CommonSound/SE/_General/" + clipName)
                return entry.clip != nullptr;
        return false;
    }

    TempFolder data;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::InputSystem input{false};
    std::unique_ptr<engine::SceneLoader> loader;
};

engine::Color DotColour(const SelectMain& menu, int page)
{
    return menu.pageIndicators[static_cast<std::size_t>(page)]->color;
}

} // namespace

TEST_F(SelectMainTest, OpensOnTheFirstPageWithAnIconForEachBuiltCard)
{
    // Set up before the load, so it also catches warnings raised while the scene starts.
    engine::CaptureLog log;
    Open();
    for (const auto& r : log.records)
        if (r.level != engine::LogLevel::Info)
            ADD_FAILURE() << r.message;

    SelectMain& menu = Menu();
    EXPECT_EQ(menu.selectingPage, 1); // nothing remembered
    EXPECT_EQ(View().GetCurrentPageIndex(0, -200), 1);
    // Page 1 has a neighbour on each side, so both arrows show.
    EXPECT_TRUE(menu.arrowBtnL->ActiveSelf());
    EXPECT_TRUE(menu.arrowBtnR->ActiveSelf());
    EXPECT_EQ(DotColour(menu, 1), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(DotColour(menu, 0), engine::Color(0.3f, 0.8f, 1, 1));
    EXPECT_EQ(menu.newCardSignES->GetTransform().LocalScale().x, 0.0f);

    // The catalogue's fourth and fifth cards, nothing for the cards not built.
    const engine::GameObject* icons = Find("Canvas/View/Content/Page0/Icons");
    ASSERT_EQ(icons->ChildCount(), 2u);
    engine::GameObject* piano = Find(std::string(PAGE0) + "Piano");
    engine::GameObject* toilet = Find(std::string(PAGE0) + "Toilet");
    ASSERT_TRUE(piano && toilet);
    EXPECT_LT(piano->GetTransform().LocalPosition().x, toilet->GetTransform().LocalPosition().x);
    EXPECT_FALSE(piano->FindChild("HyperSign")->ActiveSelf());
    EXPECT_TRUE(toilet->FindChild("HyperSign")->ActiveSelf()); // the catalogue has its hyper edition
    EXPECT_EQ(piano->FindChild("Label")->GetComponent<engine::Text>()->text, "Piano");
    // Each icon shows its own card's picture, not just a coloured circle.
    const auto mark = [](engine::GameObject* icon) { return icon->FindChild("Picture")->FindChild("Mark"); };
    for (engine::GameObject* icon : {piano, toilet})
    {
        ASSERT_TRUE(mark(icon) && mark(icon)->ActiveSelf()) << icon->Name();
        EXPECT_TRUE(mark(icon)->GetComponent<engine::Image>()->sprite) << icon->Name();
    }
    // Two icons sharing one fallback picture would pass the loop above but not this check.
    EXPECT_NE(mark(piano)->GetComponent<engine::Image>()->sprite, mark(toilet)->GetComponent<engine::Image>()->sprite);
    EXPECT_EQ(Find("Caption")->GetComponent<engine::SpriteRenderer>()->sprite,
              Find("Caption")->GetComponent<SelectCaption>()->captionNomalEN); // the device speaks English
}

TEST_F(SelectMainTest, TapOnAnIconFliesOutWaitsAndRequestsTheCardWithAHold)
{
    Open();
    Tap(ScreenPoint("Canvas/ArrowL"));
    RunUntil([&] { return Menu().selectingPage == 0 && !View().IsScrolling(); });
    EXPECT_FALSE(Menu().arrowBtnL->ActiveSelf());
    EXPECT_EQ(GameManager::Instance()->currentPageIndex, 0);

    // Read only after the scroll has ended, because the icon moves with its page.
    const glm::vec2 at = ScreenPoint(std::string(PAGE0) + "Piano");
    engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
    app->Frame();
    EXPECT_TRUE(Played("_Name_EN/Piano_EN")); // the press says the card's name
    engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
    app->Frame();
    // Scrolling and the arrow go at the release, before the load is even requested, so the page
    // cannot be turned while the icons fly out.
    EXPECT_FALSE(View().Enabled());
    EXPECT_FALSE(Menu().arrowBtnR->ActiveSelf());
    SceneManager& scenes = *SceneManager::Instance();
    EXPECT_FALSE(scenes.isLoading());
    app->RunFrames(3);
    EXPECT_EQ(State(), ContentEntireState::Out);
    EXPECT_FALSE(scenes.isLoading()); // 4 frames: under 0.1 s
    // Seven frames after the release the request is out, so the delay ends between the fourth and
    // the seventh frame.
    app->RunFrames(3);
    ASSERT_TRUE(scenes.isLoading());
    EXPECT_EQ(scenes.currentLoad->level.name, "Piano");
    EXPECT_NEAR(scenes.currentLoad->duration, 0.4f, 0.02f);
    RunUntil([&] { return app->ActiveScene().Name() == "Piano"; });
    EXPECT_NE(Find("PianoCard"), nullptr);
}

TEST_F(SelectMainTest, SwipeStartingOnAnIconChangesThePageAndOpensNothing)
{
    Open();
    ShowPage(0);
    const glm::vec2 start = ScreenPoint(std::string(PAGE0) + "Toilet");
    engine::Input::InjectTouch(1, engine::TouchAction::Down, start);
    app->Frame();
    for (int i = 1; i <= 4; ++i)
    {
        // Four moves of 40 pixels to the left, 160 in all: enough to count as a drag, so the
        // release turns page 0 into page 1 instead of opening Toilet.
        engine::Input::InjectTouch(1, engine::TouchAction::Move, start - glm::vec2(40.0f * i, 0));
        app->Frame();
    }
    engine::Input::InjectTouch(1, engine::TouchAction::Up, start - glm::vec2(160, 0));
    app->Frame();
    RunUntil([&] { return Menu().selectingPage == 1 && !View().IsScrolling(); });
    // The extra frames give a wrongly accepted tap time to start its load, which takes seven
    // frames at most in the tap test.
    app->RunFrames(30);
    EXPECT_EQ(State(), ContentEntireState::Play);
    EXPECT_FALSE(SceneManager::Instance()->isLoading());
    EXPECT_EQ(app->ActiveScene().Name(), "Select");
}

TEST_F(SelectMainTest, RememberedPageComesBackAndTheNewestPageShowsItsSign)
{
    Open();
    ShowPage(SelectMain::NEW_CARD_PAGE);
    app->RunFrames(40); // the elastic pop takes half a second
    EXPECT_NEAR(Menu().newCardSignES->GetTransform().LocalScale().x, 1.0f, 0.05f);
    ShowPage(3);
    app->RunFrames(10);
    EXPECT_NEAR(Menu().newCardSignES->GetTransform().LocalScale().x, 0.0f, 1e-3f);
    // Leaving from this page is what makes it the remembered one; GameManager keeps the index
    // outside the menu object.
    ShowPage(SelectMain::NEW_CARD_PAGE);
    EXPECT_EQ(GameManager::Instance()->currentPageIndex, SelectMain::NEW_CARD_PAGE);

    // Back from a card, the menu opens where it was, and the sign pops up again.
    ASSERT_EQ(SceneManager::Instance()->LoadLevelAsync("Toilet", nullptr), SceneManager::RequestResult::Success);
    RunUntil([&] { return app->ActiveScene().Name() == "Toilet"; });
    ASSERT_EQ(SceneManager::Instance()->LoadLevelAsync("Select", nullptr), SceneManager::RequestResult::Success);
    // The scene's name alone is not enough, because the lines below use the new scene's menu
    // object.
    RunUntil([&] { return app->ActiveScene().Name() == "Select" && Find("SelectMain"); });
    RunUntil([] { return State() == ContentEntireState::Play; });
    EXPECT_EQ(Menu().selectingPage, SelectMain::NEW_CARD_PAGE);
    EXPECT_EQ(View().GetCurrentPageIndex(0, -200), SelectMain::NEW_CARD_PAGE);
    app->RunFrames(40);
    EXPECT_NEAR(Menu().newCardSignES->GetTransform().LocalScale().x, 1.0f, 0.05f);

    // The last page hides the right arrow.
    ShowPage(5);
    EXPECT_FALSE(Menu().arrowBtnR->ActiveSelf());
    EXPECT_TRUE(Menu().arrowBtnL->ActiveSelf());
}

TEST_F(SelectMainTest, NameClipFollowsTheLanguageAndAnEmptyTitlePlaysAGeneralSound)
{
    Open();
    struct Case
    {
        LocalizeSystem::Language language;
        const char* clip;
    };
    // Japanese has no suffix, while English adds _EN and Chinese _CN to both folder and clip.
    // Unknown falls back to the Japanese clip.
    for (const Case c : {Case{LocalizeSystem::Language::Japanese, "_Name/Piano"},
                         Case{LocalizeSystem::Language::English, "_Name_EN/Piano_EN"},
                         Case{LocalizeSystem::Language::Chinese, "_Name_CN/Piano_CN"},
                         Case{LocalizeSystem::Language::Unknown, "_Name/Piano"}})
    {
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        EXPECT_EQ(SelectMain::TitleClipName("Piano"), c.clip);
        SelectMain::PlayTitleAudio("Piano");
        EXPECT_TRUE(Played(c.clip)) << c.clip; // an authored clip exists for each
    }

    SelectItem& piano = *Find(std::string(PAGE0) + "Piano")->GetComponent<SelectItem>();
    piano.title.clear();
    // Earlier titles may already have been counted on this channel, so only the difference tells.
    const std::size_t before = AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount();
    piano.PlayAudioTitle();
    EXPECT_EQ(AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount(), before + 1);
}

TEST_F(SelectMainTest, AnIconWithoutACatalogueEntryIsReportedAndTheOthersAreSetUp)
{
    Open();
    // A copy of Piano, soon renamed to something the catalogue lacks. Its sign is then switched on
    // and Toilet's off, the opposite of what SetupItems has to leave, so the checks pass only if
    // it really changed both.
    engine::GameObject& stray = engine::Instantiate(*Find(std::string(PAGE0) + "Piano"),
                                                    &Find("Canvas/View/Content/Page0/Icons")->GetTransform());
    stray.SetName("NoSuchCard");
    stray.FindChild("HyperSign")->SetActive(true);
    engine::GameObject& toilet = *Find(std::string(PAGE0) + "Toilet");
    toilet.FindChild("HyperSign")->SetActive(false);
    engine::Log::SetEnabled(true); // the game manager switched the developer log off
    engine::CaptureLog log;
    Menu().SetupItems();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SelectItem: the catalogue has no card NoSuchCard"));
    EXPECT_FALSE(stray.FindChild("HyperSign")->ActiveSelf());
    EXPECT_TRUE(toilet.FindChild("HyperSign")->ActiveSelf());
}

TEST_F(SelectMainTest, ToolBarCardButtonFliesTheMenuOutAndStartsABuiltCard)
{
    Open();
    ASSERT_NE(Find("Menu/CommonMenu(Clone)"), nullptr);
    glm::vec2 at;
    {
        const engine::GameObject* card = Find("Menu/CommonMenu(Clone)/Icons4x3/Card");
        ASSERT_NE(card, nullptr);
        // This button is located through the main camera from its world position, not through the
        // canvas helper, and the conversion to vec2 drops the depth.
        at = glm::vec2(engine::Camera::Main()->WorldToScreenPoint(card->GetTransform().Position()));
    }
    Tap(at);
    EXPECT_FALSE(View().Enabled());
    EXPECT_FALSE(Menu().arrowBtnL->ActiveSelf());
    // Which of the two built cards opens is left free, so the wait only asks to leave Select and
    // either name passes.
    RunUntil([&] { return app->ActiveScene().Name() != "Select"; });
    const std::string opened = app->ActiveScene().Name();
    EXPECT_TRUE(opened == "Piano" || opened == "Toilet") << opened;
}
