/*
 * Runs the sticker book scene with its real loader, input, audio, animation and a software
 * renderer, and checks what appears on its pages. A test usually writes the saved sticker list,
 * opens the scene at a page, runs frames by hand, turns pages with injected taps, then compares
 * slots, log lines and the file. That file links the visits: opening the scene again is the next
 * visit and reads what the last one left. Many of the services are shared by the whole process, so
 * the set-up order and its undoing matter to the tests that follow.
 */
#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioClipPlayer.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/AWSManager.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/localize/LocalizableText.h"
#include "core/localize/LocalizableUIText.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/objects/Instantiater.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneLoadLevel.h"
#include "core/scenes/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/stickers/Sticker.h"
#include "shell/stickers/StickerBookData.h"
#include "shell/stickers/StickerBookDebug.h"
#include "shell/stickers/StickerBookMain.h"
#include "shell/stickers/StickerNewCreatedStateController.h"
#include "shell/stickers/StickerPack.h"
#include "tests/engine/platform/FileContents.h"
#include "tests/engine/platform/TempFolder.h"
#include "touch/motion/SoundEffectPlay.h"
#include "touch/scroll/ScrollRectCustom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
// The screen is 15.36 world units high, so 768 / 15.36 gives 50 pixels per unit, across as well as
// up.
constexpr float PIXELS_PER_UNIT = HEIGHT / 15.36f;

// The sticker book as the application ships it, on a 1024 x 768 screen, with a fresh data folder.
class StickerBookScene : public ::testing::Test
{
protected:
    // Global services go up first, then the application, then the systems, which need an
    // application to register with. The data folder is redirected before any scene loads, so the
    // book's file lands in the temporary folder.
    void SetUp() override
    {
        (void)StickerNewCreatedStateController::Name();
        engine::AppPaths::OverrideDataDir(data.Path());
        // The game manager silences the developer log as it starts; the book's lines are what these tests read.
        GameManager::SetLaunchCounter([] { engine::Log::SetEnabled(true); });
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        // The mixer is shared by the process; without the reset, settings from an earlier test
        // would carry over.
        engine::AudioMixer::Shared().Reset();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        app = std::make_unique<engine::Application>();
        audio = std::make_unique<engine::AudioSystem>(*app);
        animation = std::make_unique<engine::AnimatorSystem>(*app);
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app->AddSystem(*render);
        app->AddSystem(pump);
        loader = std::make_unique<engine::SceneLoader>(*app);
    }
    void TearDown() override
    {
        // Undoes the set-up backwards. Input, renderer and pump are members that outlive the
        // application, so they are unregistered by hand; the loader, animation and audio were
        // built on the application and have to be destroyed before it.
        loader.reset();
        app->RemoveSystem(pump);
        app->RemoveSystem(*render);
        app->RemoveSystem(*input);
        animation.reset();
        audio.reset();
        app.reset();
        // From here on the process-wide state is put back, because the next test in the same run
        // shares it.
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::DeviceServices::Install(nullptr);
        engine::AppPaths::OverrideDataDir("");
        GameManager::SetLaunchCounter(nullptr);
        engine::Log::SetEnabled(true);
    }

    // Opens the book (again) at a page, as the top menu's button does, and lets it settle.
    void Open(int page = -1)
    {
        // A negative page leaves the game manager alone, which is how a test opens the book
        // directly. Otherwise an existing manager is reused, so that a second opening does not add
        // another, and the index is set before the load because the book chooses its page while it
        // starts.
        if (page >= 0)
        {
            GameManager* game = engine::FindObjectOfType<GameManager>();
            if (!game)
                game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
            game->currentStickerBookPageIndex = page;
        }
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(loader->LoadScene("StickerBook"));
        Frames(30);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    StickerBookMain& Book() const { return *engine::FindObjectOfType<StickerBookMain>(); }
    ScrollRectCustom& View() const { return *Book().scroll; }
    // Searches the live objects on each call, so a reference has to be fetched again after the
    // scene is reopened. A type without a slot throws, which GoogleTest reports as a failure of
    // the test.
    static Sticker& Slot(StickerType type)
    {
        for (Sticker* sticker : engine::FindObjectsOfType<Sticker>())
            if (sticker->GetStickerType() == type)
                return *sticker;
        throw std::runtime_error("no slot for " + StickerTypeName(type));
    }
    static bool ShowsOwned(const Sticker& s)
    {
        // Flag, both pictures and button must all agree. This is not the opposite of ShowsEmpty: a
        // slot with mixed signs is neither, so a test should ask for the state it wants and not
        // negate the other one.
        return s.IsOn() && s.onobj->ActiveSelf() && !s.offobj->ActiveSelf() && s.button->Enabled();
    }
    static bool ShowsEmpty(const Sticker& s)
    {
        return !s.IsOn() && !s.onobj->ActiveSelf() && s.offobj->ActiveSelf() && !s.button->Enabled();
    }
    void TapObject(const engine::GameObject& target)
    {
        // World (0, 0) is the middle of the screen. An object at (2, -1) is touched at (512 + 100,
        // 384 - 50) = (612, 334).
        const glm::vec3 world = target.GetTransform().Position();
        const glm::vec2 at(WIDTH / 2 + world.x * PIXELS_PER_UNIT, HEIGHT / 2 + world.y * PIXELS_PER_UNIT);
        // Press and release get a frame each, so the input system meets them as two separate
        // events.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
        app->Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
        app->Frame();
    }
    // Taps an arrow and waits for the view to come to rest on the next page.
    void TurnPage(bool right)
    {
        const int before = Book().selectingPage;
        TapObject(right ? *Book().arrowBtnR : *Book().arrowBtnL);
        // Waiting for the scroll to stop is not enough, as it may not have begun yet; the page
        // number must have changed too. After 240 frames the loop gives up and the check below
        // fails instead of hanging.
        for (int i = 0; i < 240 && (View().IsScrolling() || Book().selectingPage == before); ++i)
            app->Frame();
        ASSERT_EQ(Book().selectingPage, before + (right ? 1 : -1));
    }
    bool ScrollingBlocked() const
    {
        // Reads the button's own flag and not whether the arrow is shown, so it also answers on
        // the first and last page, where one arrow is hidden.
        const auto arrowInteractable = [](const engine::Ref<engine::GameObject>& arrow)
        { return arrow->GetComponent<engine::Button>()->interactable; };
        const bool left = arrowInteractable(Book().arrowBtnL);
        const bool right = arrowInteractable(Book().arrowBtnR);
        EXPECT_EQ(left, right);
        EXPECT_EQ(View().horizontal, left) << "arrows and the view are held together";
        // The view's flag alone gives the answer; arrows that disagree with it fail the test but
        // do not stop it.
        return !View().horizontal;
    }
    std::string FilePath() const { return data / std::string(StickerBookData::FILE_NAME); }
    void Write(const std::vector<StickerData>& stickers)
    {
        // Replaces the whole file through the book's own writer, so a test starts from the format
        // the book itself saves. The order of the list is kept, and tests later index the stored
        // list by it.
        StickerBookData book;
        book.hasStickersDataList = stickers;
        std::string error;
        ASSERT_TRUE(StickerBookData::SaveJson(FilePath(), book, error)) << error;
    }
    StickerBookData Stored() const
    {
        // A missing file gives an empty book. A file that cannot be read gives one too, but also
        // fails the test through the EXPECT.
        std::optional<StickerBookData> stored;
        std::string error;
        EXPECT_TRUE(StickerBookData::LoadJson(FilePath(), stored, error)) << error;
        return stored.value_or(StickerBookData());
    }
    static StickerData Owned(StickerType type, int pack, bool isNew)
    {
        // The date is a constant, so it plays no part in the results; isNew decides whether the
        // book has something to reveal.
        StickerData data(type, pack, "2026/12/27");
        data.IsNew = isNew;
        return data;
    }
    static int PlayAnimLines(const engine::CaptureLog& log)
    {
        // Counts the lines that mark the start of a reveal, such as "HYPER_TOILET:playanim",
        // whichever sticker they name.
        return static_cast<int>(std::count_if(log.records.begin(), log.records.end(),
                                              [](const engine::LogRecord& r)
                                              { return r.message.ends_with(":playanim"); }));
    }
    std::size_t OneShotsPlaying() const
    {
        return AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount();
    }
    static std::string MofliState(const StickerPack& pack, std::size_t i)
    {
        return pack.mofliAnimators[i]->GetCurrentAnimatorStateInfo(0).name;
    }

    // Declared first and therefore destroyed last, so the folder is still there while the other
    // members go.
    TempFolder data;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::AnimatorSystem> animation;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::RenderSystem> render;
    // A plain member, not remade in SetUp: only its registration with the application begins and
    // ends with the test.
    engine::MainThreadPump pump;
    std::unique_ptr<engine::SceneLoader> loader;
};

TEST_F(StickerBookScene, EveryStickerHasOneSlotAndWithoutAFileEverySlotIsEmpty)
{
    // The capture must exist before the scene opens, since errors raised by the loading itself are
    // wanted.
    engine::CaptureLog log;
    Open();
    for (const engine::LogRecord& record : log.records)
        EXPECT_NE(record.level, engine::LogLevel::Error) << record.message;
    std::set<StickerType> types;
    for (Sticker* sticker : engine::FindObjectsOfType<Sticker>())
    {
        SCOPED_TRACE(StickerTypeName(sticker->GetStickerType()));
        // For a type already met, insert returns false in second, so a doubled slot fails here
        // under its own name; the count after the loop catches a missing one.
        EXPECT_TRUE(types.insert(sticker->GetStickerType()).second) << "one slot per sticker";
        EXPECT_TRUE(ShowsEmpty(*sticker));
        const engine::Image* picture = sticker->onobj->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite, nullptr) << "each sticker has its own picture";
        EXPECT_NE(sticker->clip, nullptr);
        EXPECT_NE(sticker->animator->controller, nullptr);
    }
    EXPECT_EQ(types.size(), 28u) << "every sticker but NONE";
    EXPECT_FALSE(types.contains(StickerType::NONE));

    StickerBookMain& book = Book();
    // Packs, indicators and scroll targets are matched by index, so the three lists must have the
    // same length.
    ASSERT_EQ(book.stickerPacks.size(), book.pageIndicators.size());
    ASSERT_EQ(View().targets.size(), book.stickerPacks.size()) << "one pack per page of the view";
    EXPECT_EQ(book.selectingPage, 1) << "opened directly, the book shows its initial page";
    EXPECT_TRUE(book.arrowBtnL->ActiveSelf());
    EXPECT_TRUE(book.arrowBtnR->ActiveSelf());
    // White marks the page being shown and the reddish tint a page that is not.
    EXPECT_EQ(book.pageIndicators[1]->color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(book.pageIndicators[0]->color, engine::Color(0.8f, 0.3f, 0.3f, 1));
    // Of the four pages only page 1 is marked: a page is checked when it is reached, not when the
    // book opens.
    EXPECT_EQ(book.IsCheckPage, (std::vector<bool>{false, true, false, false})) << "the first arrival checks";
    EXPECT_FALSE(ScrollingBlocked());
    EXPECT_FALSE(std::filesystem::exists(FilePath())) << "nothing to reveal, nothing written";
}

TEST_F(StickerBookScene, NewStickersWaitForTheirPageAndAreRevealedInTypeOrderWithScrollingHeld)
{
    // The sheep is written before the toilet on purpose. The toilet is still expected first, which
    // shows that the reveals follow the sticker type and not the order in the file.
    Write({Owned(StickerType::PIANO, 0, false), Owned(StickerType::HYPER_SHEEP, 1, true),
           Owned(StickerType::HYPER_TOILET, 1, true)});
    // Starting one page to the left leaves page 1 unvisited, so its two new stickers can be seen
    // waiting.
    Open(0);
    EXPECT_TRUE(ShowsOwned(Slot(StickerType::PIANO)));
    EXPECT_TRUE(ShowsEmpty(Slot(StickerType::DRUMS)));
    EXPECT_TRUE(ShowsEmpty(Slot(StickerType::HYPER_TOILET))) << "not before the child reaches its page";
    EXPECT_TRUE(ShowsEmpty(Slot(StickerType::HYPER_SHEEP)));
    EXPECT_TRUE(Stored().hasStickersDataList[1].IsNew);
    EXPECT_FALSE(Book().arrowBtnL->ActiveSelf()) << "the first page has no left arrow";
    EXPECT_FALSE(ScrollingBlocked());

    // Captured from here, the log holds only what the page turns cause, which the count of reveals
    // further down relies on.
    engine::CaptureLog log;
    TurnPage(true);
    Sticker& toilet = Slot(StickerType::HYPER_TOILET);
    Sticker& sheep = Slot(StickerType::HYPER_SHEEP);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "HYPER_TOILET:playanim"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "HYPER_SHEEP:playanim")) << "one after the other";
    EXPECT_TRUE(toilet.IsPlayingNewCreatedAnim());
    EXPECT_TRUE(toilet.onobj->ActiveSelf());
    EXPECT_TRUE(ScrollingBlocked());
    // Both marks are already cleared in the file while the first animation still runs, so leaving
    // the book halfway would not bring the reveal back.
    const StickerBookData seen = Stored();
    EXPECT_FALSE(seen.hasStickersDataList[1].IsNew) << "seen from the start of the reveal";
    EXPECT_FALSE(seen.hasStickersDataList[2].IsNew);
    // The index counts from zero, so seven siblings come before the slot; in a canvas later
    // siblings are painted over earlier ones.
    EXPECT_EQ(toilet.GetTransform().GetSiblingIndex(), 7u) << "drawn above the page's other slots";
    // Sound and scale are read one frame after the arrival, once the audio and animation have had
    // a step.
    app->Frame();
    EXPECT_GE(OneShotsPlaying(), 1u);
    EXPECT_GT(toilet.onobj->GetTransform().LocalScale().x, 1.5f) << "the sticker lands from large";

    int frames = 0;
    // Bounded, so that a reveal which never ends fails the ASSERT below and does not hang the run.
    // Each frame on the way also confirms that the second sticker has not started.
    while (toilet.IsPlayingNewCreatedAnim() && frames++ < 300)
    {
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "HYPER_SHEEP:playanim"));
        app->Frame();
    }
    ASSERT_FALSE(toilet.IsPlayingNewCreatedAnim());
    EXPECT_TRUE(ShowsOwned(toilet));
    // A few spare frames let the pack notice that the first animation is over and start the next;
    // the exact frame is left open.
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "HYPER_SHEEP:playanim"));
    EXPECT_TRUE(ScrollingBlocked()) << "held until the last reveal";
    for (frames = 0; sheep.IsPlayingNewCreatedAnim() && frames < 300; ++frames)
        app->Frame();
    Frames(3);
    EXPECT_TRUE(ShowsOwned(sheep));
    EXPECT_FALSE(ScrollingBlocked()) << "the page is still incomplete: scrolling comes back at once";
    EXPECT_FALSE(Book().stickerPacks[1]->IsCelebrating());
    EXPECT_TRUE(Book().stickerPacks[1]->newStickers.empty());

    // Back and forth in the same visit reveals nothing again.
    TurnPage(false);
    TurnPage(true);
    Frames(10);
    // Two lines since the capture began, one per sticker, so the second arrival on page 1 added
    // none.
    EXPECT_EQ(PlayAnimLines(log), 2);
    EXPECT_FALSE(ScrollingBlocked());

    // The next visit shows both as owned, with nothing to reveal.
    log.Clear();
    // The log was emptied just before, so the zero below speaks for this visit alone.
    Open(1);
    EXPECT_TRUE(ShowsOwned(Slot(StickerType::HYPER_TOILET)));
    EXPECT_TRUE(ShowsOwned(Slot(StickerType::HYPER_SHEEP)));
    EXPECT_EQ(PlayAnimLines(log), 0);
}

TEST_F(StickerBookScene, RevealingTheLastMissingStickerCelebratesAndFreesScrollingSixSecondsLater)
{
    // Four of the page's stickers are old and the fifth is new, so its reveal is the one that
    // completes the page.
    Write({Owned(StickerType::ANIM_EP1, 3, false), Owned(StickerType::ANIM_EP2, 3, false),
           Owned(StickerType::ANIM_EP3, 3, false), Owned(StickerType::ANIM_EP4, 3, false),
           Owned(StickerType::ANIM_HITOUCH, 3, true)});
    // The book opens straight on the page in question, so the reveal is already running when Open
    // returns and no page turn is needed.
    Open(3);
    StickerPack& pack = *Book().stickerPacks[3];
    EXPECT_FALSE(Book().arrowBtnR->ActiveSelf()) << "the last page has no right arrow";
    EXPECT_TRUE(Book().arrowBtnL->ActiveSelf());
    Sticker& last = Slot(StickerType::ANIM_HITOUCH);
    EXPECT_TRUE(last.IsPlayingNewCreatedAnim());
    EXPECT_FALSE(pack.particle->IsPlaying());
    for (int i = 0; last.IsPlayingNewCreatedAnim() && i < 300; ++i)
        app->Frame();
    Frames(3);
    ASSERT_TRUE(pack.IsCelebrating());
    // Game time is measured, not frames, so the check does not depend on the frame length. The
    // ten-second limit in the loop below ends a celebration that would not stop.
    const double started = engine::Time::time();
    EXPECT_TRUE(pack.particle->IsPlaying());
    EXPECT_EQ(MofliState(pack, 0), "Complete");
    EXPECT_EQ(MofliState(pack, 1), "Complete");
    EXPECT_GE(OneShotsPlaying(), 2u) << "fanfare and cheers";
    while (pack.IsCelebrating() && engine::Time::time() - started < 10.0)
    {
        EXPECT_TRUE(ScrollingBlocked());
        app->Frame();
    }
    // The clock was read up to three frames after the celebration began, so the measured span
    // comes out slightly short; the tolerance covers that.
    EXPECT_NEAR(engine::Time::time() - started, StickerPack::CELEBRATION_SECONDS, 0.1);
    // One more frame lets the end of the celebration reach the arrows and the view before they are
    // read.
    app->Frame();
    EXPECT_FALSE(ScrollingBlocked());
    EXPECT_FALSE(pack.particle->IsEmitting());
    EXPECT_EQ(MofliState(pack, 0), "Idle");
}

TEST_F(StickerBookScene, APageCompleteBeforeTheVisitNeverCelebrates)
{
    // Six old stickers fill the page. The seventh entry is new, but no slot has type 77, so it
    // must neither start a reveal nor count as the one that completed the page.
    Write({Owned(StickerType::JAPANESE, 2, false), Owned(StickerType::ENGLISH, 2, false),
           Owned(StickerType::CHINESE, 2, false), Owned(StickerType::CHANGEMODE_CHANGE, 2, false),
           Owned(StickerType::CHANGEMODE_RESET, 2, false), Owned(StickerType::CHANGEMODE_NONE, 2, false),
           Owned(static_cast<StickerType>(77), 2, true)});
    // The raw bytes are kept, so even a rewrite that changed only the formatting would be noticed.
    const std::string before = FileContents(FilePath());
    Open(2);
    StickerPack& pack = *Book().stickerPacks[2];
    // Gives a wrongly started celebration time to show itself before its absence is checked.
    Frames(60);
    for (Sticker* sticker : pack.GetStickers())
        EXPECT_TRUE(ShowsOwned(*sticker));
    EXPECT_FALSE(pack.IsCelebrating());
    EXPECT_FALSE(pack.particle->IsPlaying());
    EXPECT_FALSE(ScrollingBlocked());
    EXPECT_EQ(FileContents(FilePath()), before) << "a sticker of no slot keeps its new mark; nothing is written";
}

TEST_F(StickerBookScene, ARevealWhoseSaveFailsIsLoggedAndStillPlaysAndFreesScrolling)
{
    Write({Owned(StickerType::HYPER_SHEEP, 1, true)});
    Open(0);
    // Where the page would save, a folder stands: nothing can be written there.
    StickerPack& pack = *Book().stickerPacks[1];
    // Must be changed before the page is reached, because the save happens on arrival. The opening
    // on page 0 leaves that arrival to the tap below.
    pack.path = data / "blocked";
    std::filesystem::create_directories(pack.path);
    engine::CaptureLog log;
    TurnPage(true);
    // Exactly one error for the failed save, and it names the path, so a repeated attempt on later
    // frames would show up.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, pack.path));
    Sticker& sheep = Slot(StickerType::HYPER_SHEEP);
    EXPECT_TRUE(sheep.IsPlayingNewCreatedAnim());
    for (int i = 0; sheep.IsPlayingNewCreatedAnim() && i < 300; ++i)
        app->Frame();
    Frames(3);
    EXPECT_TRUE(ShowsOwned(sheep));
    EXPECT_FALSE(ScrollingBlocked());
    EXPECT_TRUE(Stored().hasStickersDataList[0].IsNew) << "the file was not touched";
}

TEST_F(StickerBookScene, ADamagedFileShowsAnEmptyBookWithOneLineAndIsLeftAsItIs)
{
    // A UTF-8 byte order mark followed by JSON that breaks off inside its first entry, so parsing
    // must fail although the beginning is valid.
    const std::string damaged = "\xEF\xBB\xBF{\"hasStickersDataList\":[{\"stickerType\":4,";
    std::string error;
    ASSERT_TRUE(engine::DataFiles::WriteAll(FilePath(), damaged, error));
    engine::CaptureLog log;
    Open();
    // The book has several packs but reports the file once, not once per page.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, FilePath()));
    for (Sticker* sticker : engine::FindObjectsOfType<Sticker>())
        EXPECT_TRUE(ShowsEmpty(*sticker));
    // The book opened on page 1, so this reaches page 2, a first arrival where a save could have
    // replaced the damaged file.
    TurnPage(true);
    Frames(10);
    EXPECT_FALSE(ScrollingBlocked());
    EXPECT_EQ(FileContents(FilePath()), damaged);
}

TEST_F(StickerBookScene, TheDeveloperClearEmptiesTheFileForTheNextVisit)
{
    Write({Owned(StickerType::PIANO, 0, false), Owned(StickerType::DRUMS, 0, true)});
    Open();
    engine::GameObject& debug = engine::GameObject::Create("StickerBookDebug");
    EXPECT_TRUE(debug.AddComponent<StickerBookDebug>().ClearStickerBookData());
    // The exact bytes are compared: a cleared file is a byte order mark and an empty list, not a
    // missing file.
    EXPECT_EQ(FileContents(FilePath()), "\xEF\xBB\xBF{\"hasStickersDataList\":[]}");
    Open(0);
    for (Sticker* sticker : engine::FindObjectsOfType<Sticker>())
        EXPECT_TRUE(ShowsEmpty(*sticker));

    // Where the file cannot be written, the clear says so and the book carries on.
    std::filesystem::remove(FilePath());
    // The file had to be removed first, since a folder cannot be created under a name that a file
    // holds. With the folder there, writing to that path fails.
    std::filesystem::create_directories(FilePath());
    engine::CaptureLog log;
    EXPECT_FALSE(engine::GameObject::Create("Debug").AddComponent<StickerBookDebug>().ClearStickerBookData());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, FilePath()));
}

TEST_F(StickerBookScene, APageTheBookLacksOpensTheNearestPage)
{
    engine::CaptureLog log;
    // With four pages the last index is 3, so 9 is brought down to 3 and a warning names the page
    // that was asked for.
    Open(9);
    EXPECT_EQ(Book().selectingPage, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no page 9"));
    EXPECT_FALSE(Book().arrowBtnR->ActiveSelf());
}

TEST_F(StickerBookScene, ShowsOwnedStickersInColourAndEmptySlotsPale)
{
    Write({Owned(StickerType::PIANO, 0, false)});
    Open(0);
    // The capture is only a request; the frame that follows fills it.
    render->RequestScreenCapture();
    app->Frame();
    const auto shot = render->ScreenCapture();
    ASSERT_NE(shot, nullptr);
    const auto pixelOf = [&](const Sticker& s)
    {
        // The same mapping from world to pixel as in TapObject, but read 30 pixels above the
        // slot's centre.
        const glm::vec3 world = s.GetTransform().Position();
        return shot->GetPixel(static_cast<int>(WIDTH / 2 + world.x * PIXELS_PER_UNIT),
                              static_cast<int>(HEIGHT / 2 + world.y * PIXELS_PER_UNIT + 30));
    };
    const engine::Color piano = pixelOf(Slot(StickerType::PIANO));
    const engine::Color empty = pixelOf(Slot(StickerType::DRUMS));
    // The three channels add up to 0 for black and 3 for white. Below 1.0 is therefore dark, and
    // above 2.4 means an average of more than 0.8 per channel.
    EXPECT_LT(piano.r + piano.g + piano.b, 1.0f) << "the piano sticker is dark navy";
    EXPECT_GT(empty.r + empty.g + empty.b, 2.4f) << "an empty slot is pale";
}

} // namespace
