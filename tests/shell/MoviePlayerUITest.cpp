/*
 * Tests the overlay that MoviePlayerUI lays over a movie: fading controls, play and pause with a
 * sound fade, jumps, timeline dragging, volume, icons and the stalled sign. The fixture builds the
 * whole tree by hand, wires it, runs a frame and then calls Setup; most tests go on with
 * StartMovie, which brings the fake backend to ready and playing. Input arrives as taps, finger
 * moves or mouse moves at canvas positions, time passes in fixed frames, and results are read from
 * the player, the fake's command list and the UI objects.
 */
#include "shell/movies/MoviePlayerUI.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/VideoFeedbackOverlay.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSegmentBars.h"
#include "tests/shell/ShellUiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Every wait below is a whole number of these 0.05 s steps, so a limit can only be met to within
// one frame.
constexpr float FRAME = 0.05f;

// Where the controls sit on the 400 x 300 canvas.
constexpr glm::vec2 PLAY_PAUSE{-150.0f, -120.0f};
constexpr glm::vec2 BACK{-100.0f, -120.0f};
constexpr glm::vec2 FORWARD{-50.0f, -120.0f};
constexpr glm::vec2 VOLUME{0.0f, -120.0f};
// Height 60 lies between the feedback box, which ends at 50, and the 40-high top row around 100,
// which begins at 80, so the tap is meant for the movie alone.
constexpr glm::vec2 VIDEO{0.0f, 60.0f};
constexpr float TIMELINE_WIDTH = 300.0f;

// A one-minute movie ready in a fake player, under the overlay: the video over the whole canvas, the controls above
// it with their rows, timeline, volume slider and feedback symbol.
class MovieOverlay : public ShellUiFixture
{
protected:
    void SetUp() override
    {
        // The interaction state is static and outlives each test; without the reset, the idle time
        // of one test would run on into the next.
        MoviePlayerUI::UserInteraction::Reset();
        engine::VideoPlayer::SetBackendFactory(
            [this]
            {
                auto made = std::make_unique<engine::FakeVideoBackend>();
                fake = made.get();
                return made;
            });
        OpenUi(FRAME);
        player = &engine::GameObject::Create("MediaPlayer").AddComponent<engine::VideoPlayer>();
        engine::Transform& root = canvas->GetTransform();
        engine::RectTransform& view = Ui("MovieView", root, {400.0f, 300.0f});
        ui = &view.GetGameObject().AddComponent<MoviePlayerUI>();
        ui->_mediaPlayer.Reset(player);
        ui->_rootCanvasRect.Reset(canvas->GetComponent<engine::RectTransform>());

        // Display, feedback and controls are created in this order, from back to front, so that a
        // button lies above the video that also listens for taps.
        engine::RectTransform& display = Ui("Display", view.GetTransform(), {400.0f, 300.0f});
        display.GetGameObject().AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 1);
        ui->_videoTouch.Reset(&display.GetGameObject().AddComponent<engine::EventTrigger>());

        engine::RectTransform& feedback = Ui("Feedback", view.GetTransform(), {200.0f, 100.0f});
        overlay = &feedback.GetGameObject().AddComponent<engine::VideoFeedbackOverlay>();
        symbol = &Ui("Symbol", feedback.GetTransform(), {200.0f, 100.0f}).GetGameObject().AddComponent<engine::Text>();
        overlay->symbolText.Reset(symbol);
        stalled = &Ui("Stalled", feedback.GetTransform(), {40.0f, 40.0f}).GetGameObject();
        overlay->stalledIndicator.Reset(stalled);
        ui->_overlayManager.Reset(overlay);

        BuildControls(view.GetTransform());
        app->Frame();
        // Setup comes last because it lays out rows that must already be wired and have their
        // sizes.
        ui->Setup();
    }
    void TearDown() override
    {
        ShellUiFixture::TearDown();
        engine::VideoPlayer::SetBackendFactory(nullptr);
        // The time scale is global, so it is put back to 1 for whichever test runs next.
        engine::Time::SetTimeScale(1.0f);
    }

    void BuildControls(engine::Transform& view)
    {
        // Starts at 10 x 10 so that the layout test can see it grow to the canvas's 400 x 300.
        engine::RectTransform& controls = Ui("Controls", view, {10.0f, 10.0f});
        ui->_controlRect.Reset(&controls);
        group = &controls.GetGameObject().AddComponent<engine::CanvasGroup>();
        ui->_controlsGroup.Reset(group);
        engine::RectTransform& bottom = Ui("BottomRow", controls.GetTransform(), {400.0f, 60.0f});
        // With the pivot on its lower edge, an anchored height of -150 puts the row exactly on the
        // bottom of the canvas.
        bottom.SetPivot({0.5f, 0.0f});
        ui->_bottomRowRect.Reset(&bottom);
        ui->_topRowRect.Reset(&Ui("TopRow", controls.GetTransform(), {400.0f, 40.0f}));
        // The odd x of 7 is there to be found again: the layout may change the height but has to
        // keep x.
        ui->_controlBackgroundGradRect.Reset(&Ui("Grad", controls.GetTransform(), {400.0f, 10.0f}, {7.0f, 0.0f}));
        ui->_controlInputBlockerRect.Reset(&Ui("Blocker", controls.GetTransform(), {400.0f, 10.0f}));
        ui->_buttonPlayPause.Reset(&MakeButton("PlayPause", controls.GetTransform(), PLAY_PAUSE));
        ui->_buttonTimeBack.Reset(&MakeButton("Back", controls.GetTransform(), BACK));
        ui->_buttonTimeForward.Reset(&MakeButton("Forward", controls.GetTransform(), FORWARD));
        ui->_buttonVolume.Reset(&MakeButton("Volume", controls.GetTransform(), VOLUME));
        ui->_textTimeDuration.Reset(&Ui("Time", controls.GetTransform(), {100.0f, 30.0f}, {100.0f, 120.0f})
                                         .GetGameObject()
                                         .AddComponent<engine::Text>());

        // Centred and 300 wide, it runs from -150 to 150, so a finger at x stands for the fraction
        // (x + 150) / 300 of the movie.
        engine::RectTransform& timeline = Ui("TimeLine", controls.GetTransform(), {TIMELINE_WIDTH, 16.0f});
        ui->_timeLineRect.Reset(&timeline);
        timeline.GetGameObject().AddComponent<engine::Image>();
        ui->_sliderTime.Reset(&timeline.GetGameObject().AddComponent<engine::Slider>());
        timeline.GetGameObject().AddComponent<engine::EventTrigger>();
        buffered = &Ui("Buffered", timeline.GetTransform(), {TIMELINE_WIDTH, 16.0f})
                        .GetGameObject()
                        .AddComponent<engine::VideoSegmentBars>();
        progress = &Ui("Progress", timeline.GetTransform(), {TIMELINE_WIDTH, 16.0f})
                        .GetGameObject()
                        .AddComponent<engine::VideoSegmentBars>();
        ui->_segmentsBuffered.Reset(buffered);
        ui->_segmentsProgress.Reset(progress);

        // 80 wide around x = 100, so it runs from 60 to 140.
        engine::RectTransform& volume = Ui("VolumeSlider", controls.GetTransform(), {80.0f, 20.0f}, {100.0f, -120.0f});
        volume.GetGameObject().AddComponent<engine::Image>();
        ui->_sliderVolume.Reset(&volume.GetGameObject().AddComponent<engine::Slider>());
        volume.GetGameObject().AddComponent<engine::EventTrigger>();
    }

    static engine::Button& MakeButton(const std::string& name, engine::Transform& parent, glm::vec2 at)
    {
        engine::RectTransform& rect = Ui(name, parent, {40.0f, 40.0f}, at);
        rect.GetGameObject().AddComponent<engine::Image>();
        return rect.GetGameObject().AddComponent<engine::Button>();
    }

    // The menu's steps once the movie is ready: volume one half, the overlay initialised, play.
    void StartMovie(double seconds = 60.0)
    {
        player->OpenMedia("http://127.0.0.1:8080/movie.mp4");
        // The fake must exist by now: opening the media has to have run the factory, or this call
        // would go through a null pointer.
        fake->EmitReady(seconds);
        app->Frame();
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with a movie that does not play.
        ASSERT_TRUE(player->IsReady());
        // Set before Init, so that 0.5 is the level the tests expect the sound to fade up to.
        player->SetVolume(0.5f);
        ui->Init();
        player->Play();
        MoviePlayerUI::UserInteraction::InactiveTime = 0.0f; // as after the tap that asked for the movie
        // This frame already adds 0.05 s of idle time, which the waits in the tests have to allow
        // for.
        app->Frame();
    }

    // Frames without any input; the overlay's frames are driven by game time.
    void Idle(float seconds)
    {
        // Adding one half rounds to the nearest count; a quotient that came out just under 28 for
        // 1.4 s would otherwise be cut to 27 frames.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i)
            app->Frame();
    }

    // Goes by the active state, not the alpha, so controls that are still fading count as shown.
    bool ControlsShown() const { return group->GetGameObject().ActiveSelf(); }

    std::vector<std::string> Seeks() const
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The whole command is kept, with its time, in the order it was given.
        for (const std::string& c : fake->commands)
            if (c.rfind("seek", 0) == 0)
                out.push_back(c);
        return out;
    }

    // Plain pointers into objects owned elsewhere, filled again by each SetUp. This one is
    // replaced whenever the factory makes a new backend.
    engine::FakeVideoBackend* fake = nullptr;
    engine::VideoPlayer* player = nullptr;
    MoviePlayerUI* ui = nullptr;
    engine::VideoFeedbackOverlay* overlay = nullptr;
    engine::Text* symbol = nullptr;
    engine::GameObject* stalled = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::VideoSegmentBars* buffered = nullptr;
    engine::VideoSegmentBars* progress = nullptr;
};

} // namespace

TEST_F(MovieOverlay, SetupLaysTheRowsOutFromTheCanvasHeight)
{
    // A 300-high canvas: the top row 50 below the top edge, the bottom row on the bottom edge, the timeline 20 above
    // the 60-high bottom row; x positions are kept.
    EXPECT_EQ(ui->_controlRect->sizeDelta, glm::vec2(400.0f, 300.0f));
    // Measured from the canvas centre, the edges are at 150 and -150: 150 - 50 = 100 for the top
    // row, -150 + 60 + 20 = -70 for the timeline.
    EXPECT_FLOAT_EQ(ui->_topRowRect->anchoredPosition.y, 100.0f);
    EXPECT_FLOAT_EQ(ui->_bottomRowRect->anchoredPosition.y, -150.0f);
    EXPECT_FLOAT_EQ(ui->_timeLineRect->anchoredPosition.y, -70.0f);
    EXPECT_FLOAT_EQ(ui->_controlInputBlockerRect->anchoredPosition.y, -70.0f);
    EXPECT_EQ(ui->_controlBackgroundGradRect->anchoredPosition, glm::vec2(7.0f, -150.0f));
}

TEST_F(MovieOverlay, ControlsFadeOutAfterOneAndAHalfSecondsWithoutInputAndAreGoneAtZero)
{
    StartMovie();
    // With the frame inside StartMovie this makes 1.45 s, one step short of the limit.
    Idle(1.4f);
    EXPECT_TRUE(ControlsShown());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Now at 1.7 s, about 0.2 s into the fade: 1 - 3 * 0.2 = 0.4, which is between the two bounds
    // below.
    Idle(0.25f); // fading from 1.5 s at 3 a second
    EXPECT_TRUE(ControlsShown());
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 0.5f);
    // Another 0.3 s would take off 0.9, more than is left, so the alpha ends at 0 and does not go
    // below it.
    Idle(0.3f);
    EXPECT_FALSE(ControlsShown()) << "deactivated once the alpha has reached 0";
    EXPECT_FLOAT_EQ(ui->ControlsFade(), 0.0f);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(MovieOverlay, ATapOnHiddenControlsOnlyWakesThemTheNextTapPausesAfterTheSoundFadesOut)
{
    StartMovie();
    Idle(0.5f);
    const float fullVolume = player->Volume();
    EXPECT_FLOAT_EQ(fullVolume, 0.5f) << "faded in to the movie's volume within 0.25 s";
    // The fade is over after about 1.5 + 0.33 s; by now more than 2.5 s have passed without input.
    Idle(2.0f);
    ASSERT_FALSE(ControlsShown());

    Tap(VIDEO);
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(player->IsPlaying()) << "the tap only woke the controls";
    Idle(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // The same spot as before, but with the controls awake the tap now reaches play and pause.
    Tap(VIDEO);
    EXPECT_EQ(symbol->text, engine::VideoFeedbackOverlay::SymbolOf(engine::VideoFeedback::Pause));
    EXPECT_FALSE(ui->IsAudioFadingUpToPlay());
    EXPECT_TRUE(player->IsPlaying()) << "the sound fades out first";
    EXPECT_LT(player->Volume(), fullVolume);
    Idle(0.1f);
    EXPECT_TRUE(player->IsPlaying());
    // 0.1 + 0.15 s make up the full 0.25 s fade, on top of the time the tap itself took.
    Idle(0.15f);
    EXPECT_FALSE(player->IsPlaying()) << "paused once the 0.25 s fade is over";
    // The fade runs over several frames, yet the backend must get the pause only once.
    EXPECT_EQ(std::count(fake->commands.begin(), fake->commands.end(), "pause"), 1);

    Tap(PLAY_PAUSE);
    EXPECT_TRUE(player->IsPlaying()) << "play starts at once, the sound fading in";
    EXPECT_EQ(symbol->text, engine::VideoFeedbackOverlay::SymbolOf(engine::VideoFeedback::Play));
    EXPECT_LT(player->Volume(), fullVolume);
    Idle(0.3f);
    EXPECT_FLOAT_EQ(player->Volume(), fullVolume);
}

TEST_F(MovieOverlay, WithoutAudioFadingAPausePausesAtOnce)
{
    ui->_useAudioFading = false;
    StartMovie();
    Tap(PLAY_PAUSE);
    // Nothing idles between the tap and this check, so the pause has to fall within the tap
    // itself.
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(symbol->text, engine::VideoFeedbackOverlay::SymbolOf(engine::VideoFeedback::Pause));
}

TEST_F(MovieOverlay, JumpsStayInsideTheTimeline)
{
    struct Case
    {
        double at;
        glm::vec2 button;
        const char* seek;
        engine::VideoFeedback feedback;
    };
    // A jump is 5 s and is clamped at both ends: 57 + 5 = 62 becomes 60, and 2 - 5 = -3 becomes 0.
    // The two cases from 30 show it unclamped.
    const Case cases[] = {
        {57.0, FORWARD, "seek 60.0", engine::VideoFeedback::SeekForward},
        {30.0, FORWARD, "seek 35.0", engine::VideoFeedback::SeekForward},
        {30.0, BACK, "seek 25.0", engine::VideoFeedback::SeekBack},
        {2.0, BACK, "seek 0.0", engine::VideoFeedback::SeekBack},
    };
    StartMovie();
    for (const Case& c : cases)
    {
        // Clearing the list leaves only this case's seek to compare; the position is then set
        // straight on the fake, without a seek.
        fake->commands.clear();
        fake->time = c.at;
        Tap(c.button);
        EXPECT_EQ(Seeks(), std::vector<std::string>{c.seek}) << "from " << c.at;
        EXPECT_EQ(symbol->text, engine::VideoFeedbackOverlay::SymbolOf(c.feedback));
    }
}

TEST_F(MovieOverlay, DraggingTheTimelinePausesSeeksAndPlaysOnAtRelease)
{
    StartMovie();
    const float y = ui->_timeLineRect->anchoredPosition.y;
    // x = -75 gives (-75 + 150) / 300 = 0.25, and a quarter of 60 s is 15.
    Finger(engine::TouchAction::Down, {-TIMELINE_WIDTH / 4.0f, y}); // a quarter of the way
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Seeks(), std::vector<std::string>{"seek 15.0"});
    EXPECT_TRUE(ui->IsHoveringOverTimeline());
    EXPECT_FLOAT_EQ(ui->_sliderTime->GetTransform().LocalScale().y, 2.5f) << "the timeline grows under the finger";
    Finger(engine::TouchAction::Move, {0.0f, y});
    Finger(engine::TouchAction::Move, {TIMELINE_WIDTH / 4.0f, y});
    // x = 75 gives 0.75, so 45 s. Only the last seek is compared, which leaves open what the stop
    // in the middle sent.
    EXPECT_EQ(Seeks().back(), "seek 45.0");
    EXPECT_FALSE(player->IsPlaying());
    Finger(engine::TouchAction::Up, {TIMELINE_WIDTH / 4.0f, y});
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(ui->IsHoveringOverTimeline());
    EXPECT_FLOAT_EQ(ui->_sliderTime->GetTransform().LocalScale().y, 1.0f);

    // A paused movie stays paused after a drag.
    ui->_useAudioFading = false;
    // With fading off the movie is paused as soon as the tap is done, so the check below needs no
    // waiting.
    Tap(PLAY_PAUSE);
    ASSERT_FALSE(player->IsPlaying());
    // A tap is a drag without movement: release may start the movie only if it was playing at the
    // press.
    Tap({0.0f, y});
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MovieOverlay, TheTimeTextSliderAndBarsFollowThePlayer)
{
    StartMovie(80.0);
    fake->time = 20.0;
    // Each pair is a start and a length, not an end: 60 and 10 reach to 70, and 70 / 80 = 0.875.
    fake->buffered = {{0.0, 40.0}, {60.0, 10.0}};
    app->Frame();
    EXPECT_EQ(ui->_textTimeDuration->text, "0:20 / 1:20");
    EXPECT_FLOAT_EQ(ui->_sliderTime->Value(), 0.25f);
    ASSERT_EQ(buffered->Segments().size(), 2u);
    EXPECT_EQ(buffered->Segments()[0], glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(buffered->Segments()[1], glm::vec2(0.75f, 0.875f));
    EXPECT_EQ(progress->Segments(), std::vector<glm::vec2>{glm::vec2(0.0f, 0.25f)});

    fake->buffered.clear();
    app->Frame();
    EXPECT_TRUE(buffered->Segments().empty()) << "nothing buffered: no bars";
    // The position is still 20 s, but the progress bar goes along with the buffered ones.
    EXPECT_TRUE(progress->Segments().empty());
}

TEST_F(MovieOverlay, AMovieOfNoLengthShowsNoBarsAndAnEmptyTimeline)
{
    // With a length of 0 no fraction of the movie can be formed, so the slider stays at 0 and even
    // 5 buffered seconds draw no bar.
    StartMovie(0.0);
    fake->buffered = {{0.0, 5.0}};
    app->Frame();
    EXPECT_FLOAT_EQ(ui->_sliderTime->Value(), 0.0f);
    EXPECT_TRUE(buffered->Segments().empty());
    EXPECT_TRUE(progress->Segments().empty());
    EXPECT_EQ(ui->_textTimeDuration->text, "0:00 / 0:00");
}

TEST_F(MovieOverlay, MuteAndVolumeDriveThePlayerAndTheIcons)
{
    StartMovie();
    // Lets the sound finish fading in, so that the volume read at the end is the slider's level
    // alone.
    Idle(0.5f);
    Tap(VOLUME);
    EXPECT_TRUE(player->Muted());
    EXPECT_EQ(symbol->text, engine::VideoFeedbackOverlay::SymbolOf(engine::VideoFeedback::VolumeMute));
    // 6 * 0.2 = 1.2 is past the end, so the value has stopped at exactly 1.
    Idle(0.2f);
    EXPECT_FLOAT_EQ(ui->VolumeMaterial()->GetFloat(MoviePlayerUI::MUTE), 1.0f) << "6 a second, so there in 0.2 s";
    Tap(VOLUME);
    EXPECT_FALSE(player->Muted());
    EXPECT_EQ(symbol->text, engine::VideoFeedbackOverlay::SymbolOf(engine::VideoFeedback::VolumeUp));

    // The volume slider sets the level the fade scales.
    Finger(engine::TouchAction::Down, {100.0f + 40.0f * 0.5f, -120.0f}); // three quarters
    Finger(engine::TouchAction::Up, {100.0f + 40.0f * 0.5f, -120.0f});
    // The finger is at x = 120, and (120 - 60) / 80 = 0.75.
    EXPECT_NEAR(player->Volume(), 0.75f, 1e-4f);
    EXPECT_NEAR(ui->VolumeMaterial()->GetFloat(MoviePlayerUI::VOLUME), 0.75f, 1e-4f);
}

TEST_F(MovieOverlay, APlayingMovieShowsThePauseIconAPausedOneThePlayIcon)
{
    ui->_useAudioFading = false;
    StartMovie();
    Idle(0.2f);
    // 0 stands for the pause icon and 1 for the play icon.
    EXPECT_FLOAT_EQ(ui->PlayPauseMaterial()->GetFloat(MoviePlayerUI::MORPH), 0.0f);
    Tap(PLAY_PAUSE);
    // At six a second, 0.1 s is 0.6 of the way; the tap's own time is added, so a much longer wait
    // would already find the end.
    Idle(0.1f);
    const float halfway = ui->PlayPauseMaterial()->GetFloat(MoviePlayerUI::MORPH);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f) << "it morphs over a sixth of a second";
    Idle(0.2f);
    EXPECT_FLOAT_EQ(ui->PlayPauseMaterial()->GetFloat(MoviePlayerUI::MORPH), 1.0f);
}

TEST_F(MovieOverlay, TheStalledIndicatorShowsOnlyWhileThePlayerWaitsForData)
{
    StartMovie();
    EXPECT_FALSE(stalled->ActiveSelf());
    fake->SetStalled(true);
    // The overlay has one frame to take up each change of the player's state.
    app->Frame();
    EXPECT_TRUE(stalled->ActiveSelf());
    fake->SetStalled(false);
    app->Frame();
    EXPECT_FALSE(stalled->ActiveSelf());
}

TEST_F(MovieOverlay, AMouseRestingOnTheControlsKeepsThemElsewhereTheyHide)
{
    StartMovie();
    // The point is at height -95: 5 above the button's top edge at -100 and 5 below the row's at
    // -90.
    engine::Input::InjectMouseMove(UiPixel(PLAY_PAUSE + glm::vec2(0.0f, 25.0f))); // on the bottom row, off the button
    // Twice the idle limit, so only the resting mouse can be what keeps the controls.
    Idle(3.0f);
    EXPECT_TRUE(ControlsShown());
    // The move itself counts as input and starts the idle time again, which is why the controls
    // are still there 1.4 s later.
    engine::Input::InjectMouseMove(UiPixel(VIDEO));
    Idle(1.4f);
    EXPECT_TRUE(ControlsShown());
    Idle(0.6f);
    EXPECT_FALSE(ControlsShown()) << "a mouse that rests on the movie does not keep them";
    // A shift of a single unit is enough, with no button pressed.
    engine::Input::InjectMouseMove(UiPixel(VIDEO + glm::vec2(1.0f, 0.0f)));
    app->Frame();
    EXPECT_TRUE(ControlsShown()) << "moving it wakes them";
}
