/*
 * Plays small files, written on the spot, through the real mpv backend. RunUntil stands in for the
 * application's frame loop: it polls events, draws into a texture and stops at the event a test
 * waits for. One test follows a one-colour movie from opening to its end and checks the pixels,
 * the other feeds in plain text and expects an error.
 */
#include "engine/video/MpvVideoBackend.h"

#include "engine/assets/Texture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

using namespace engine;

namespace
{

// A raw YUV 4:2:0 movie in the YUV4MPEG2 format, all one colour: the simplest file a real demuxer plays.
void WriteY4m(const std::string& path, int width, int height, int frames, std::uint8_t y, std::uint8_t u,
              std::uint8_t v)
{
    std::ofstream out(path, std::ios::binary);
    out << "YUV4MPEG2 W" << width << " H" << height << " F25:1 Ip A1:1 C420jpeg\n";
    // In 4:2:0 each chroma plane has half the width and half the height, hence a quarter of the
    // bytes. Width and height must be even for the planes to match the header.
    const std::string luma(static_cast<std::size_t>(width * height), static_cast<char>(y));
    const std::string cb(static_cast<std::size_t>(width * height / 4), static_cast<char>(u));
    const std::string cr(static_cast<std::size_t>(width * height / 4), static_cast<char>(v));
    for (int i = 0; i < frames; ++i)
        out << "FRAME\n" << luma << cb << cr;
}

// Polls and draws like a frame loop would, until the event comes or a generous bound passes.
bool RunUntil(MpvVideoBackend& player, Texture& texture, VideoEvent wanted, std::vector<VideoBackendEvent>& seen)
{
    // At least 10 ms a round makes this 15 seconds or more before it gives up.
    for (int i = 0; i < 1500; ++i)
    {
        for (const auto& e : player.PollEvents())
        {
            seen.push_back(e);
            // Returns in the middle of the batch, so the wanted event is the last one in the list
            // and anything polled after it is dropped.
            if (e.event == wanted)
                return true;
        }
        player.RenderFrame(texture);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST(MpvVideoBackend, PlaysALocalFileIntoATextureAndReportsReadyAndFinished)
{
    TempFolder temp;
    const std::string path = temp / "red.y4m";
    // Ten frames at the 25 a second given in the header last 0.4 s, the duration expected below.
    WriteY4m(path, 64, 48, 10, 81, 90, 240); // red in full-range BT.601
    // Must exist before the player, whose constructor sets the options, or a refusal would go
    // unnoticed.
    CaptureLog log;
    MpvVideoBackend player({.audio = false});
    ASSERT_TRUE(player.IsValid());
    // Every option that keeps configuration files, scripts and URL helpers out was accepted.
    EXPECT_FALSE(log.Contains("refused option"));
    Texture texture;
    std::vector<VideoBackendEvent> seen;

    player.Open(path);
    ASSERT_TRUE(RunUntil(player, texture, VideoEvent::ReadyToPlay, seen));
    EXPECT_FALSE(player.IsPlaying()); // opened paused
    EXPECT_NEAR(player.Duration(), 0.4, 0.05);
    EXPECT_FALSE(player.HasAudio());

    player.Play();
    ASSERT_TRUE(RunUntil(player, texture, VideoEvent::FinishedPlaying, seen));
    ASSERT_EQ(texture.Width(), 64);
    ASSERT_EQ(texture.Height(), 48);
    const Color pixel = texture.GetPixel(32, 24);
    // Bounds instead of exact values leave room for rounding in the conversion. Full-range BT.601
    // turns (81, 90, 240) into about 0.93 red and 0.05 each of green and blue.
    EXPECT_GT(pixel.r, 0.8f);
    EXPECT_LT(pixel.g, 0.2f);
    EXPECT_LT(pixel.b, 0.2f);
    EXPECT_FLOAT_EQ(pixel.a, 1.0f);
    // The list was filled by both waits, so this covers opening as well as playing.
    for (const auto& e : seen)
        EXPECT_NE(e.event, VideoEvent::Error);
}

TEST(MpvVideoBackend, AFileThatIsNotAMovieReportsAnError)
{
    TempFolder temp;
    const std::string path = temp / "noise.mp4";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // player opens the file.
    std::ofstream(path) << "this is not a movie at all";
    MpvVideoBackend player({.audio = false});
    Texture texture;
    std::vector<VideoBackendEvent> seen;
    player.Open(path);
    ASSERT_TRUE(RunUntil(player, texture, VideoEvent::Error, seen));
    EXPECT_NE(seen.back().error, VideoError::None);
    // The texture was offered for drawing on each round but never received a picture.
    EXPECT_EQ(texture.Width(), 0);
}
