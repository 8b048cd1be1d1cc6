/*
 * Plays through the shipped movie menu as a child would, by tapping its buttons, and checks what
 * is shown, heard, logged and asked of the video backend. A tap on a movie first tries to award a
 * sticker; if one is given, the movie opens only when the message has ended, otherwise within the
 * tap. Loading then lasts until the test emits ready, an error or nothing at all. Tests that are
 * not about stickers call the menu's Play directly, or wait with FramesUntilOpened. Frame counts
 * are taken at 60 a second.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "tests/shell/AnimeMenuFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

namespace
{

// Where the shipped menu puts its buttons, in canvas units from the centre.
constexpr glm::vec2 FIRST_MOVIE{-290.0f, 40.0f};
constexpr glm::vec2 CLOSE{440.0f, 334.0f};
constexpr glm::vec2 PARENTS{380.0f, -326.0f};
constexpr glm::vec2 BACK{-400.0f, -320.0f};
constexpr const char* BASE = "https://movies.zimbrel.example/anime/";

// Its helper needs a movie that has been opened and is still loading.
class AnimeMenuScene : public AnimeMenuFixture
{
protected:
    // The opened movie gets ready and ends: the menu is back.
    void PlayToTheEnd()
    {
        // Ready has to come before finished, so that the movie passes through playback. Each event
        // gets a frame to take effect before the next step.
        fakePlayer->EmitReady(10.0);
        Frames(1);
        fakePlayer->EmitFinished();
        Frames(1);
        ASSERT_FALSE(LoadingShown());
        ASSERT_FALSE(ViewShown());
    }
};

// A missing window or text gives a marker instead of a null access, so a failed comparison shows
// what was absent.
std::string DialogTitle()
{
    const DialogWindow* window = DialogWindow::Instance();
    return window && window->titleText ? window->titleText->text : "<none>";
}

std::string DialogMessage()
{
    const DialogWindow* window = DialogWindow::Instance();
    return window && window->messageText ? window->messageText->text : "<none>";
}

// The window object can exist while its dialog is hidden, so the active state of the root decides.
bool DialogShown()
{
    const DialogWindow* window = DialogWindow::Instance();
    return window && window->rootObject && window->rootObject->ActiveSelf();
}

} // namespace

TEST_F(AnimeMenuScene, ItOpensWithTheMenuMusicTheViewHiddenAndTheViewSizedToTheCanvas)
{
    Open();
    EXPECT_FALSE(ViewShown());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(MenuMusicPlays());
    EXPECT_EQ(menu->_displayRect->GetRect().Size(), glm::vec2(1024.0f, 768.0f));
    EXPECT_EQ(menu->_displayBackGroundRect->GetRect().Size(), glm::vec2(1024.0f, 768.0f));
    // Makes 0 to 4 the valid indices; the test of indices beyond the list starts at 5 for this
    // reason.
    EXPECT_EQ(menu->modalFileNames.size(), 5u);
}

TEST_F(AnimeMenuScene, AMovieButtonStreamsItsMovieWhichStopsTheMusicAndGivesItBackAtTheEnd)
{
    Open();
    engine::CaptureLog log;
    // Taken before the tap, as other sounds may already have been counted; only the increase
    // matters.
    const std::size_t shots = AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount();
    Tap(FIRST_MOVIE);
    // With a fresh save the first tap earns a sticker, so the request comes only after its
    // message.
    FramesUntilOpened();
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(ViewShown());
    EXPECT_GT(AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount(), shots) << "the button sound";
    const std::string url = std::string(BASE) + "anim_ep1.mp4";
    EXPECT_EQ(fakePlayer->opened, std::vector<std::string>{url});
    EXPECT_TRUE(log.Contains("movie open : " + url));
    // Opening and playing are separate steps: playback, the view and the silence of the menu music
    // all wait for the ready event below.
    EXPECT_FALSE(fakePlayer->playing) << "opened without playing";
    EXPECT_TRUE(MenuMusicPlays()) << "the music plays on while the movie loads";

    fakePlayer->EmitReady(90.0);
    Frames(1);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(ViewShown());
    EXPECT_FALSE(MenuMusicPlays());
    EXPECT_TRUE(fakePlayer->playing);
    EXPECT_FALSE(fakePlayer->muted);
    EXPECT_TRUE(log.Contains("MediaPlayer MediaPlayer generated event: ReadyToPlay"));
    // Half a second, enough for the fade to reach its final volume.
    Frames(30);
    EXPECT_FLOAT_EQ(fakePlayer->volume, 0.5f) << "faded in to one half";

    fakePlayer->EmitFinished();
    Frames(1);
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(MenuMusicPlays());
}

TEST_F(AnimeMenuScene, CloseDuringPlaybackStopsTheMovieAndTheMusicStartsAgain)
{
    Open();
    Tap(FIRST_MOVIE);
    FramesUntilOpened();
    fakePlayer->EmitReady(90.0);
    Frames(5);
    ASSERT_TRUE(ViewShown());
    Tap(CLOSE);
    // Checked straight after the tap, so closing may not need any further frame.
    EXPECT_FALSE(ViewShown());
    EXPECT_FALSE(fakePlayer->playing);
    // A movie that is playing is stopped; one that is still loading gets "close" instead, as the
    // Back and time-out tests show.
    EXPECT_EQ(fakePlayer->commands.back(), "stop");
    EXPECT_TRUE(MenuMusicPlays());
}

TEST_F(AnimeMenuScene, AFailingStreamHidesViewAndLoadingLogsTheErrorAndKeepsTheMusic)
{
    Open();
    Tap(FIRST_MOVIE);
    FramesUntilOpened();
    // Started after the opening, so the error found in it belongs to the failure emitted next.
    engine::CaptureLog log;
    fakePlayer->EmitError(engine::VideoError::LoadFailed);
    Frames(1);
    EXPECT_FALSE(ViewShown());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: LoadFailed"));
    EXPECT_TRUE(MenuMusicPlays());
    EXPECT_FALSE(DialogShown()) << "no dialog for a player error";
    EXPECT_TRUE(menu->errorImage->ActiveSelf()) << "the child is told the movie cannot play";

    // The menu is still usable: the movie opens again, at once now that its sticker is owned, and the notice goes.
    Tap(FIRST_MOVIE);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(menu->errorImage->ActiveSelf());
    // Two requests on one backend: the player that failed is used again, not replaced.
    EXPECT_EQ(fakePlayer->opened.size(), 2u);

    // A tap on the notice puts it away.
    fakePlayer->EmitError(engine::VideoError::LoadFailed);
    Frames(1);
    ASSERT_TRUE(menu->errorImage->ActiveSelf());
    Tap({0.0f, 0.0f});
    EXPECT_FALSE(menu->errorImage->ActiveSelf());
}

TEST_F(AnimeMenuScene, TheLoadingAndErrorPicturesSpeakTheChildsLanguage)
{
    Open();
    // Reads the sprite from the panel's Card child, which both the loading and the error panel
    // have.
    const auto picture = [](engine::GameObject& panel)
    { return panel.FindChild("Card")->GetComponent<engine::Image>()->sprite; };
    using Language = LocalizeSystem::Language;
    for (Language language : {Language::Japanese, Language::English, Language::Chinese})
    {
        const std::string folder = "Localize/Images/" + LocalizeSystem::LanguageName(language) + "/";
        SCOPED_TRACE(folder);
        LocalizeSystem::ChangeCurrentLanguage(language);
        // Calling Play directly passes by the sticker award, so the movie opens with no message to
        // wait for. The language is switched first, so the pictures must follow it on the next
        // showing.
        menu->Play(0);
        Frames(1);
        std::string error;
        EXPECT_EQ(picture(*menu->_loadingImage), engine::LoadAsset<engine::Sprite>(folder + "movieLoading", error));
        fakePlayer->EmitError(engine::VideoError::LoadFailed);
        Frames(1);
        EXPECT_EQ(picture(*menu->errorImage), engine::LoadAsset<engine::Sprite>(folder + "movieError", error));
        // Puts the notice away so that the next language starts from a menu without it.
        menu->CloseError();
    }
}

TEST_F(AnimeMenuScene, BackWhileAMovieLoadsCancelsTheLoadAtOnceAndLeavesTheMenu)
{
    Open();
    Tap(FIRST_MOVIE);
    FramesUntilOpened();
    ASSERT_TRUE(LoadingShown());
    // Two seconds of silence must not end the loading by themselves, or the Back button would have
    // nothing to cancel.
    Frames(120); // the server says nothing
    ASSERT_TRUE(LoadingShown());
    Tap(BACK);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(fakePlayer->commands.back(), "close");
    int frames = 0;
    // The cancel was checked at once, but the scene change may take a while. The loop ends as soon
    // as the new scene is active and fails the check below after 60 frames.
    for (; frames < 60 && loader->ActiveSceneName() != "Top"; ++frames)
        app->Frame();
    EXPECT_EQ(loader->ActiveSceneName(), "Top") << "left within a second";
}

TEST_F(AnimeMenuScene, AStreamThatNeverGetsReadyGivesUpWithinItsTimeOutAndTheMenuStaysUsable)
{
    Open();
    Tap(FIRST_MOVIE);
    FramesUntilOpened();
    engine::CaptureLog log;
    // Read from the scene's player, so the test follows a changed setting as long as it stays
    // above 0 and within 10 seconds.
    const float timeout = menu->_mediaPlayer->connectTimeout;
    ASSERT_GT(timeout, 0.0f);
    EXPECT_LE(timeout, 10.0f) << "a few seconds";
    // Two frames more than the time-out: 8 seconds, for example, would give 8 * 60 + 2 = 482.
    Frames(static_cast<int>(timeout * 60.0f) + 2);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: TimedOut"));
    EXPECT_EQ(fakePlayer->commands.back(), "close");
    // The sticker is owned by now, so the loading picture must be up within the tap, without a
    // message before it.
    Tap(FIRST_MOVIE);
    EXPECT_TRUE(LoadingShown());
}

TEST_F(AnimeMenuScene, OfflineADialogSaysTheMovieCannotPlayInTheLanguageAndNothingOpens)
{
    struct Case
    {
        LocalizeSystem::Language language;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {LocalizeSystem::Language::Japanese, "再生できません", "インターネットへの\n接続を確認してください"},
        {LocalizeSystem::Language::English, "Can't play the movie.", "Check the internet access."},
        {LocalizeSystem::Language::Chinese, "不能播放电影", "请确认是否已经连网。"},
    };
    Open();
    // Set after the scene has opened, so being offline can affect only the calls to Play.
    device->reachability = engine::NetworkReachability::NotReachable;
    for (const Case& c : cases)
    {
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        menu->Play(0);
        Frames(2);
        EXPECT_TRUE(DialogShown());
        EXPECT_EQ(DialogTitle(), c.title);
        EXPECT_EQ(DialogMessage(), c.message);
        EXPECT_EQ(DialogWindow::Instance()->currentType(), DialogWindow::DialogType::OK);
        EXPECT_FALSE(LoadingShown());
        // The network is checked before a player is created, so the backend factory has not run.
        EXPECT_EQ(fakePlayer, nullptr) << "no player was even made";
        // Without hiding it, the dialog of one language would still be up and satisfy the shown
        // check for the next.
        DialogWindow::Hide();
        Frames(1);
    }
    EXPECT_TRUE(MenuMusicPlays());
}

TEST_F(AnimeMenuScene, TheFifthMovieHasAnEnglishEditionForEnglishAndChinese)
{
    struct Case
    {
        LocalizeSystem::Language language;
        std::string url;
    };
    const Case cases[] = {
        {LocalizeSystem::Language::Japanese, std::string(BASE) + "anim_hitouch.mp4"},
        {LocalizeSystem::Language::English, std::string(BASE) + "anim_hitouch_en.mp4"},
        {LocalizeSystem::Language::Chinese, std::string(BASE) + "anim_hitouch_en.mp4"},
    };
    Open();
    for (const Case& c : cases)
    {
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        // The language is read at each call, so a switch takes effect without reopening the menu.
        // Index 4 is the fifth movie, while index 3 gives the same file in all three languages.
        EXPECT_EQ(menu->GetURL(4, ".mp4"), c.url);
        EXPECT_EQ(menu->GetURL(3, ".mp4"), std::string(BASE) + "anim_ep4.mp4") << "the others have one edition";
        // The previous movie is still loading here, and the new request goes through all the same;
        // the last entry is therefore the one to compare.
        menu->Play(4);
        ASSERT_NE(fakePlayer, nullptr);
        EXPECT_EQ(fakePlayer->opened.back(), c.url);
    }
}

TEST_F(AnimeMenuScene, WithoutALanguageTheFifthMovieHasNoAddressAndTheRefusalIsHandledAsAnError)
{
    Open();
    engine::Ref<LocalizeSystem> localize(LocalizeSystem::Instanse());
    ASSERT_TRUE(localize);
    // With the localize object gone the current language reads as Unknown, which has no edition of
    // the fifth movie.
    engine::Destroy(localize->GetGameObject());
    Frames(1);
    ASSERT_EQ(LocalizeSystem::CurrentLanguage(), LocalizeSystem::Language::Unknown);
    EXPECT_EQ(menu->GetURL(4, ".mp4"), "");
    engine::CaptureLog log;
    // The empty address still goes to the player, whose refusal comes back as an error like a
    // failed stream, so the loading picture is taken down again.
    menu->Play(4);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: UrlRefused"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ViewShown());
}

TEST_F(AnimeMenuScene, AnIndexBeyondTheListShowsTheLoadingPictureAndPlaysTheSoundButOpensNothing)
{
    Open();
    // One past the end, far past it and below zero.
    for (const int index : {5, 12, -1})
    {
        // Play leaves the picture up for these indices, so without this the second and third
        // rounds would pass whatever Play did.
        menu->_loadingImage->SetActive(false);
        const std::size_t shots = AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount();
        menu->Play(index);
        EXPECT_TRUE(LoadingShown()) << index;
        EXPECT_GT(AudioManager::Instance()->seOneshotChannel->audioSource->OneShotCount(), shots) << index;
        EXPECT_EQ(fakePlayer, nullptr) << index;
        EXPECT_EQ(menu->GetURL(index, ".mp4"), "") << index;
    }
}

TEST_F(AnimeMenuScene, ItsBannersTakeTurnsAboveTheMovies)
{
    Open();
    const engine::GameObject* area = engine::FindGameObject("Canvas/BannerArea");
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->ChildCount(), 1u);
    EXPECT_EQ(area->Child(0)->Name(), "banner_1(Clone)");
    // 3.6 seconds are 216 frames, and two more let the change finish. The single child below shows
    // that the old banner has gone by then and not just been covered.
    Frames(static_cast<int>((3.0f + 0.6f) * 60.0f) + 2);
    ASSERT_EQ(area->ChildCount(), 1u);
    EXPECT_EQ(area->Child(0)->Name(), "banner_2(Clone)");
}

TEST_F(AnimeMenuScene, TheParentsButtonShowsItsPanelOnlyAfterALongPress)
{
    Open();
    const engine::GameObject* panel = engine::FindObjectOfType<ParentalGatePanel>()->rootObject.Get();
    const engine::GameObject* hint = engine::FindObjectOfType<ParentalGateTrigger>()->parentalGateS.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(hint, nullptr);
    // The finger is down for one frame, far too short for a long press; ten more frames show that
    // nothing follows later.
    Tap(PARENTS);
    Frames(10);
    EXPECT_FALSE(panel->ActiveSelf()) << "a tap does nothing";

    // Injected by hand because Tap would release the finger after one frame.
    engine::Input::InjectTouch(1, engine::TouchAction::Down, CENTRE + PARENTS);
    Frames(1);
    EXPECT_TRUE(hint->ActiveSelf());
    // 186 frames, a little over the three seconds of the press. The hint is up from the first
    // frame and gives way to the panel.
    Frames(3 * 60 + 6);
    EXPECT_TRUE(panel->ActiveSelf()) << "shown while the finger is still down";
    EXPECT_FALSE(hint->ActiveSelf());
    engine::Input::InjectTouch(1, engine::TouchAction::Up, CENTRE + PARENTS);
    // 310 frames, ten more than the five seconds. The release itself must not keep the panel open.
    Frames(5 * 60 + 10);
    EXPECT_FALSE(panel->ActiveSelf()) << "the panel hides itself after five seconds";
}

namespace
{

constexpr glm::vec2 SECOND_MOVIE{0.0f, 40.0f};

// Null when there is no manager or it has no controller, so a test should check it once before
// using it.
GetStickerMessageController* Message()
{
    StickerBookDataManager* manager = StickerBookDataManager::Instance();
    return manager ? manager->messageController.Get() : nullptr;
}

// Keeps the order of the saved list, so comparing with a vector also checks the order in which
// stickers were earned. The manager must exist.
std::vector<StickerType> Owned()
{
    std::vector<StickerType> out;
    for (const StickerData& data : StickerBookDataManager::Instance()->GetStickerBookData().hasStickersDataList)
        out.push_back(data.stickerType);
    return out;
}

} // namespace

TEST_F(AnimeMenuScene, AMovieButtonAwardsItsStickerAndPlaysTheMovieOnlyAfterTheMessage)
{
    Open();
    ASSERT_NE(Message(), nullptr);
    Tap(FIRST_MOVIE);
    EXPECT_TRUE(Message()->IsShowing());
    // The sticker is owned as soon as the message appears, not when it ends.
    EXPECT_EQ(Owned(), std::vector<StickerType>{StickerType::ANIM_EP1});
    int frames = 0;
    // The checks run before each frame, so an early opening is caught at the frame where it
    // happens. The limit of 600 keeps a message that never ends from hanging the test.
    while (Message()->IsShowing() && frames < 600)
    {
        EXPECT_EQ(fakePlayer, nullptr) << "nothing opens while the message plays";
        EXPECT_FALSE(LoadingShown());
        app->Frame();
        ++frames;
    }
    ASSERT_FALSE(Message()->IsShowing());
    // Shows that the message lasted a while, so the checks in the loop had something to watch.
    EXPECT_GT(frames, 10);
    // No frame runs between the end of the loop and this check: the movie must open in the very
    // frame in which the message ends.
    ASSERT_NE(fakePlayer, nullptr) << "the movie starts as the message ends";
    EXPECT_EQ(fakePlayer->opened, std::vector<std::string>{std::string(BASE) + "anim_ep1.mp4"});
    EXPECT_TRUE(LoadingShown());
}

TEST_F(AnimeMenuScene, ARefusedAwardPlaysTheMovieAtOnce)
{
    Open();
    Tap(FIRST_MOVIE);
    // The first award sets up both refusals below: it makes this sticker owned and uses up the
    // day's award.
    FramesUntilOpened(1);
    PlayToTheEnd();

    // The same sticker is owned, and the movies' pack has given its sticker today.
    for (const glm::vec2 button : {FIRST_MOVIE, SECOND_MOVIE})
    {
        // The count goes from 1 to 2 for the first button and from 2 to 3 for the second, each
        // within its own tap.
        const std::size_t before = fakePlayer->opened.size();
        Tap(button);
        EXPECT_FALSE(Message()->IsShowing());
        EXPECT_EQ(fakePlayer->opened.size(), before + 1) << "opened within the tap";
        PlayToTheEnd();
    }
    EXPECT_EQ(Owned(), std::vector<StickerType>{StickerType::ANIM_EP1});

    // Another day the second movie's sticker comes.
    SetDay(28);
    Tap(SECOND_MOVIE);
    EXPECT_TRUE(Message()->IsShowing());
    EXPECT_EQ(Owned(), (std::vector<StickerType>{StickerType::ANIM_EP1, StickerType::ANIM_EP2}));
    // Three movies were opened before, so the total to wait for is 4.
    FramesUntilOpened(4);
    EXPECT_EQ(fakePlayer->opened.back(), std::string(BASE) + "anim_ep2.mp4");
}

TEST_F(AnimeMenuScene, AButtonGoneBeforeItsMessageEndsPlaysNothing)
{
    Open();
    Tap(FIRST_MOVIE);
    ASSERT_TRUE(Message()->IsShowing());
    // This object ties the award to the movie: with it gone the message still runs to its end, but
    // its end no longer starts anything.
    engine::Destroy(*engine::FindObjectOfType<PlayAnimChecker>());
    // Long enough for the message to finish, so the null player below means that nothing opened,
    // not that it was still waiting.
    Frames(400);
    EXPECT_FALSE(Message()->IsShowing());
    EXPECT_EQ(fakePlayer, nullptr);
}
