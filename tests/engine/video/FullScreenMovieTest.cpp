/*
 * Runs full-screen movies on a scripted backend, so that readiness, playing time and errors come
 * exactly when a test asks for them. A test starts a movie with Play, feeds events or time to the
 * fake, then runs application frames in which the movie picks them up and changes state. The
 * checks cover the states, the drawn picture, skipping, failures, the crop arithmetic and the
 * pacing of headless runs.
 */
#include "engine/video/FullScreenMovie.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"
#include "engine/runtime/Screen.h"
#include "engine/video/FakeVideoBackend.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{

// The unchecked cast holds because every movie in these tests is constructed with a
// FakeVideoBackend.
FakeVideoBackend& FakeOf(const FullScreenMovie& movie)
{
    return *static_cast<FakeVideoBackend*>(movie.Backend());
}

// Waits for the movie the way a splash scene does, then notes that it went on.
class MovieWaiter : public Behaviour
{
    ENGINE_TYPE(MovieWaiter, Behaviour)
public:
    void Wait(std::shared_ptr<FullScreenMovie> movie) { StartRoutine(Body(std::move(movie))); }
    bool wentOn = false;

private:
    // The pointer is taken by value, so the suspended routine shares ownership of the movie and
    // keeps it alive while it waits.
    Routine Body(std::shared_ptr<FullScreenMovie> movie)
    {
        co_await WaitFor(movie);
        // The flag is set only at the end of the frame in which the wait is over, so a test must
        // let that frame run before reading it.
        co_await WaitEndOfFrame{};
        wentOn = true;
    }
};
ENGINE_DEFINE_TYPE(MovieWaiter)
void MovieWaiter::Describe(TypeBuilder<MovieWaiter>&) {}

} // namespace

TEST(FullScreenMovie, PlaysThePackageFileUntilItEndsWhileSceneLogicWaits)
{
    Application app;
    // Set through a static call and not on the application, so the test calls it again at its end.
    // The bare file name passed to Play is looked up in this folder.
    AppPaths::OverrideStreamingAssetsDir("/package/StreamingAssets");
    auto movie = std::make_shared<FullScreenMovie>(std::make_unique<FakeVideoBackend>());
    auto& waiter = GameObject::Create("splash").AddComponent<MovieWaiter>();
    movie->Play("splash.mp4", app);
    waiter.Wait(movie);
    EXPECT_EQ(FakeOf(*movie).opened, std::vector<std::string>{"/package/StreamingAssets/splash.mp4"});
    EXPECT_EQ(movie->GetState(), FullScreenMovie::State::Opening);

    FakeOf(*movie).EmitReady(2.0);
    app.Frame();
    EXPECT_EQ(movie->GetState(), FullScreenMovie::State::Playing);
    FakeOf(*movie).Advance(1.0);
    app.Frame();
    EXPECT_EQ(movie->Frame().Width(), FakeOf(*movie).frameWidth);
    EXPECT_FALSE(waiter.wentOn);

    // 1.0 + 1.5 = 2.5 seconds goes past the length of 2.0, so the next frame finds the movie
    // ended.
    FakeOf(*movie).Advance(1.5);
    app.Frame();
    EXPECT_TRUE(movie->IsDone());
    EXPECT_FALSE(movie->WasSkipped());
    EXPECT_TRUE(waiter.wentOn);
    AppPaths::OverrideStreamingAssetsDir("");
}

TEST(FullScreenMovie, ItsFrameIsDrawnOverTheWholeScreenWhileItPlays)
{
    Application app;
    Screen::SetSize(320, 240);
    RenderSystem render(std::make_unique<SoftwareBackend>());
    app.AddSystem(render);
    // The request comes before the frame and the read after it, so each call returns a picture of
    // the frame it has just run.
    auto capture = [&]
    {
        render.RequestScreenCapture();
        app.Frame();
        return render.ScreenCapture();
    };
    auto movie = std::make_shared<FullScreenMovie>(std::make_unique<FakeVideoBackend>());
    // Filling the height of 240 from 80 scales by 3, which makes the picture 480 wide and cuts 80
    // pixels from each side of the 320 wide screen.
    FakeOf(*movie).frameWidth = 160; // wider than the screen: its sides are cropped, the height fills
    FakeOf(*movie).frameHeight = 80;
    movie->Play("/package/intro.mp4", app);
    const auto opening = capture();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetPixel(160, 120), Color::Black()) << "black while it opens";

    FakeOf(*movie).EmitReady(2.0);
    // The movie has to leave its opening state in a frame of its own before playing time is added.
    app.Frame();
    FakeOf(*movie).Advance(0.5);
    const auto playing = capture();
    // The middle and two points near opposite corners: a border left on any side would show at one
    // of them.
    for (const glm::ivec2 at : {glm::ivec2{160, 120}, glm::ivec2{2, 2}, glm::ivec2{317, 237}})
        EXPECT_EQ(playing->GetPixel(at.x, at.y), FakeOf(*movie).frameColor) << at.x << "," << at.y;

    FakeOf(*movie).Advance(2.0);
    app.Frame();
    ASSERT_TRUE(movie->IsDone());
    EXPECT_NE(capture()->GetPixel(160, 120), FakeOf(*movie).frameColor) << "gone once it has ended";
    // The render system is declared after the application and is destroyed first, so it has to be
    // taken out before the application can be left with a dangling reference.
    app.RemoveSystem(render);
}

TEST(FullScreenMovie, ATapSkipsItAndAnUnplayableFileEndsIt)
{
    Application app;
    auto movie = std::make_shared<FullScreenMovie>(std::make_unique<FakeVideoBackend>());
    movie->Play("/movies/splash.mp4", app);
    FakeOf(*movie).EmitReady(10.0);
    app.Frame();
    // Skipping works at once: the movie is done and its backend closed before another frame runs.
    movie->SkipOnTap();
    EXPECT_TRUE(movie->IsDone());
    EXPECT_TRUE(movie->WasSkipped());
    EXPECT_EQ(FakeOf(*movie).commands.back(), "close");
    // The count after closing is the baseline; a movie still being updated could add further
    // commands in the next frame.
    const auto commands = FakeOf(*movie).commands.size();
    app.Frame(); // no longer takes a turn
    EXPECT_EQ(FakeOf(*movie).commands.size(), commands);

    auto broken = std::make_shared<FullScreenMovie>(std::make_unique<FakeVideoBackend>());
    broken->Play("/movies/broken.mp4", app);
    // The error arrives while the movie is still opening, and it ends the movie just as reaching
    // the end would.
    FakeOf(*broken).EmitError(VideoError::DecodeFailed);
    app.Frame();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_EQ(broken->Error(), VideoError::DecodeFailed);

    auto refused = std::make_shared<FullScreenMovie>(std::make_unique<FakeVideoBackend>());
    // The path is turned down inside Play: the movie is done without a frame, and nothing was
    // handed to the backend.
    refused->Play("../../etc/passwd", app);
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->Error(), VideoError::UrlRefused);
    EXPECT_TRUE(FakeOf(*refused).opened.empty());
}

TEST(FullScreenMovie, FillsTheScreenKeepingTheAspect)
{
    const struct
    {
        int videoW, videoH, screenW, screenH;
        Rect expected;
    } cases[] = {
        {1920, 1080, 1024, 768, {-170.6667f, 0.0f, 1365.3334f, 768.0f}}, // wider video: sides cropped
        {640, 480, 1280, 720, {0.0f, -120.0f, 1280.0f, 960.0f}},         // taller video: top and bottom cropped
        {1280, 720, 640, 360, {0.0f, 0.0f, 640.0f, 360.0f}},             // same aspect
        {0, 0, 800, 600, {0.0f, 0.0f, 800.0f, 600.0f}},                  // nothing known yet
    };
    for (const auto& c : cases)
    {
        const Rect r = FullScreenMovie::FillRect(c.videoW, c.videoH, c.screenW, c.screenH);
        EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.videoW << "x" << c.videoH;
        EXPECT_NEAR(r.y, c.expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.expected.height, 0.01f);
    }
}

// On a loaded machine a headless run's frames fall behind a movie that plays by the wall clock: the movie waits for
// them, so the run's seconds and the movie's agree.
TEST(FullScreenMovie, AHeadlessRunHoldsBackAMovieThatRunsAheadOfItsFrames)
{
    Application app;
    AppPaths::OverrideStreamingAssetsDir("/package/StreamingAssets");
    auto backend = std::make_unique<FakeVideoBackend>();
    // Has to be set before the backend is moved into the movie.
    backend->realTime = true;
    auto movie = std::make_shared<FullScreenMovie>(std::move(backend));
    movie->Play("splash.mp4", app);
    FakeOf(*movie).EmitReady(2.0);
    app.Frame();
    ASSERT_EQ(movie->GetState(), FullScreenMovie::State::Playing);

    FakeOf(*movie).Advance(1.0); // a second of movie in one slow frame
    app.Frame();
    EXPECT_FALSE(FakeOf(*movie).playing) << "held back";
    EXPECT_EQ(FakeOf(*movie).commands.back(), "pause");
    // With the frame above these make 51 frames, 0.85 s at 60 a second, against 1.0 s of movie.
    for (int i = 0; i < 50; ++i)
        app.Frame();
    EXPECT_FALSE(FakeOf(*movie).playing) << "still ahead of the run's 0.85 s";
    // Now 66 frames have run, 1.1 s, which is past the movie's 1.0 s, so it is started again.
    for (int i = 0; i < 15; ++i)
        app.Frame();
    EXPECT_TRUE(FakeOf(*movie).playing) << "the run caught up";
    EXPECT_FALSE(movie->IsDone());
    AppPaths::OverrideStreamingAssetsDir("");
}
