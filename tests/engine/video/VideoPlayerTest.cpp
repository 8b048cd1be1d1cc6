/*
 * Tests the video player component from opening a medium to its end, failure or time-out. The
 * fixture writes each event as a line of text into a list, with the error name added when there is
 * one, so whole sequences can be compared. A test scripts the fake backend and then runs a frame,
 * in which the player takes over the news and passes it to its listeners. Further tests check the
 * accepted addresses and the clock texts without a player.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/video/FakeVideoBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace
{

class VideoPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        player = &GameObject::Create("movie").AddComponent<VideoPlayer>();
        player->events.AddListener(
            [this](VideoPlayer&, VideoEvent event, VideoError error)
            {
                std::string line = VideoEventName(event);
                if (error != VideoError::None)
                    line += std::string(" ") + VideoErrorName(error);
                seen.push_back(line);
            });
        app.Frame();
    }
    // Looked up on each call, so no test holds on to a backend while opening another medium. The
    // cast is unchecked and relies on a headless run getting the scripted backend, which the first
    // fixture test verifies.
    FakeVideoBackend& Fake() { return *static_cast<FakeVideoBackend*>(player->Backend()); }

    Application app;
    VideoPlayer* player = nullptr;
    std::vector<std::string> seen;
};

} // namespace

TEST(VideoBackend, OnlyHttpHttpsFileUrlsAndAbsolutePathsArePlayable)
{
    // What counts is the start of the address: http, https, file or a leading slash. A control
    // character spoils even an https address, and a text that looks like a command-line option is
    // refused like a relative path.
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example.org/movie_1.mp4", true},
        {"http://127.0.0.1:8080/a.mp4", true},
        {"file:///opt/zimbrel/StreamingAssets/splash.mp4", true},
        {"/opt/zimbrel/StreamingAssets/splash.mp4", true},
        {"ytdl://some-video", false},
        {"av://lavfi:testsrc", false},
        {"rtmp://example.org/live", false},
        {"memory://abc", false},
        {"relative/movie.mp4", false},
        {"--script=/tmp/x.lua", false},
        {"https://example.org/a\n.mp4", false},
        {"", false},
    };
    for (const auto& [url, playable] : cases)
        EXPECT_EQ(VideoBackend::IsPlayableUrl(url), playable) << url;
}

TEST_F(VideoPlayerTest, OpensWithoutPlayingThenReportsItsEventsInOrder)
{
    ASSERT_TRUE(player->OpenMedia("https://cdn.example.org/movie_1.mp4"));
    // A headless run gets the scripted player.
    ASSERT_NE(dynamic_cast<FakeVideoBackend*>(player->Backend()), nullptr);
    EXPECT_EQ(Fake().opened, std::vector<std::string>{"https://cdn.example.org/movie_1.mp4"});
    EXPECT_FALSE(player->HasControl());

    Fake().EmitReady(12.0);
    Fake().buffered = {{0.0, 4.5}};
    app.Frame();
    EXPECT_TRUE(player->IsReady());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Duration(), 12.0);
    EXPECT_EQ(player->TimelineRange().duration, 12.0);
    ASSERT_EQ(player->BufferedRanges().size(), 1u);
    EXPECT_DOUBLE_EQ(player->BufferedRanges()[0].duration, 4.5);

    player->Play();
    // The playing time is added before the frame runs, and the frame then brings the new time, the
    // playing state and the first picture across together.
    Fake().Advance(2.0);
    app.Frame();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->CurrentTime(), 2.0);
    EXPECT_EQ(player->VideoTexture().Width(), Fake().frameWidth);

    Fake().SetStalled(true);
    app.Frame();
    EXPECT_TRUE(player->IsStalled());
    Fake().SetStalled(false);
    // 11 + 5 goes past the 12 second length, so the next frame reports the end.
    player->Seek(11.0);
    Fake().Advance(5.0);
    app.Frame();
    EXPECT_TRUE(player->IsFinished());

    EXPECT_EQ(seen, (std::vector<std::string>{"ReadyToPlay", "Started", "FirstFrameReady", "Stalled", "Unstalled",
                                              "FinishedPlaying"}));
    // Opening sends neither a play nor a pause; only the two explicit requests reach the backend.
    EXPECT_EQ(Fake().commands, (std::vector<std::string>{"play", "seek 11.0"}));
}

TEST_F(VideoPlayerTest, PlayBeforeReadyWaitsForTheMedia)
{
    player->OpenMedia("file:///movies/a.mp4");
    // The wish to play is remembered, not sent: the command list stays empty until the medium is
    // ready and then holds exactly one "play".
    player->Play();
    app.Frame();
    EXPECT_TRUE(Fake().commands.empty());
    Fake().EmitReady(3.0);
    app.Frame();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Fake().commands, std::vector<std::string>{"play"});
}

TEST_F(VideoPlayerTest, ErrorsArriveWithAPrintableCode)
{
    CaptureLog log;
    // A refusal is told twice, by the return value at once and by an error event seen after the
    // next frame. No medium is held in between.
    EXPECT_FALSE(player->OpenMedia("ytdl://not-a-file"));
    EXPECT_FALSE(player->HasMedia());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused to open \"ytdl://not-a-file\""));
    app.Frame();
    EXPECT_EQ(player->LastError(), VideoError::UrlRefused);

    ASSERT_TRUE(player->OpenMedia("https://cdn.example.org/missing.mp4"));
    Fake().EmitError(VideoError::LoadFailed);
    app.Frame();
    EXPECT_EQ(player->LastError(), VideoError::LoadFailed);
    EXPECT_FALSE(player->IsReady());
    EXPECT_EQ(seen, (std::vector<std::string>{"Error UrlRefused", "Error LoadFailed"}));

    // Still usable afterwards.
    ASSERT_TRUE(player->OpenMedia("https://cdn.example.org/movie_2.mp4"));
    Fake().EmitReady(1.0);
    app.Frame();
    EXPECT_TRUE(player->IsReady());
    // Opening the next medium successfully wipes the earlier error, so LastError speaks only of
    // the current one.
    EXPECT_EQ(player->LastError(), VideoError::None);
}

TEST_F(VideoPlayerTest, VolumeIsClampedAndReachesThePlayer)
{
    player->OpenMedia("https://cdn.example.org/movie_1.mp4");
    // Pairs of the volume asked for and the one kept. The limits are 0 and 1, and the backend must
    // receive the limited value, not the raw one.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& [asked, kept] : cases)
    {
        player->SetVolume(asked);
        EXPECT_FLOAT_EQ(player->Volume(), kept);
        EXPECT_FLOAT_EQ(Fake().volume, kept);
    }
    player->SetMuted(true);
    EXPECT_TRUE(Fake().muted);
}

TEST(VideoPlayer, ClockTexts)
{
    // Seconds are cut, not rounded, so 3599.9 is still "59:59", and the hours appear only from
    // 3600 on. 7384 is 2 * 3600 + 3 * 60 + 4. Negative and not-a-number inputs read as zero.
    const std::pair<double, const char*> cases[] = {{0.0, "0:00"},     {9.99, "0:09"},        {65.0, "1:05"},
                                                    {3599.9, "59:59"}, {3600.0, "1:00:00"},   {7384.0, "2:03:04"},
                                                    {-3.0, "0:00"},    {std::nan(""), "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(VideoPlayer::ClockText(seconds), text) << seconds;
}

TEST_F(VideoPlayerTest, GivesUpOnAMediaNeverReadyOrStalledPastItsTimeOut)
{
    player->connectTimeout = 1.0f;
    player->stallTimeout = 1.0f;
    const auto runFor = [this](float seconds)
    {
        // The small margin absorbs the rounding of repeated float additions, which could otherwise
        // add a frame: 0.8 gives exactly eight frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f)
            app.Frame(0.1f);
    };
    const auto timedOut = [this] { return std::count(seen.begin(), seen.end(), "Error TimedOut"); };

    // A server that never answers, or trickles: never ready.
    ASSERT_TRUE(player->OpenMedia("https://example.org/silent.mp4"));
    runFor(0.8f);
    EXPECT_EQ(timedOut(), 0);
    EXPECT_TRUE(player->HasMedia());
    // 0.8 + 0.3 = 1.1 s exceeds the limit of 1 s, while the 0.8 s before did not.
    runFor(0.3f);
    EXPECT_EQ(timedOut(), 1);
    EXPECT_FALSE(player->HasMedia());
    EXPECT_EQ(player->LastError(), VideoError::TimedOut);
    EXPECT_EQ(Fake().commands.back(), "close");

    // Ready, then starved of data: a stall shorter than the time-out is waited out, a longer one is not.
    ASSERT_TRUE(player->OpenMedia("https://example.org/trickle.mp4"));
    Fake().EmitReady(30.0);
    app.Frame(0.1f);
    player->Play();
    Fake().SetStalled(true);
    runFor(0.8f);
    // One frame without a stall starts the count anew. The two stalls add up to 1.6 s, but neither
    // reaches 1 s alone, so the count of time-outs stays at the 1 from the first medium.
    Fake().SetStalled(false);
    app.Frame(0.1f);
    Fake().SetStalled(true);
    runFor(0.8f);
    EXPECT_EQ(timedOut(), 1);
    EXPECT_TRUE(player->HasMedia());
    // Brings the second stall to 1.1 s, and the medium is dropped even though it had been ready
    // and playing.
    runFor(0.3f);
    EXPECT_EQ(timedOut(), 2);
    EXPECT_FALSE(player->HasMedia());
}
