#include "engine/video/MpvVideoBackend.h"
#include "tests/shell/AnimeMenuFixture.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{

// A raw YUV 4:2:0 movie of a few frames, all one colour, in the YUV4MPEG2 format a real demuxer takes as it is.
std::string TinyMovie()
{
    constexpr int WIDTH = 64;
    constexpr int HEIGHT = 48;
    std::string out = "YUV4MPEG2 W64 H48 F25:1 Ip A1:1 C420jpeg\n";
    for (int i = 0; i < 10; ++i)
        out += "FRAME\n" + std::string(WIDTH * HEIGHT, static_cast<char>(81)) +
               std::string(WIDTH * HEIGHT / 4, static_cast<char>(90)) +
               std::string(WIDTH * HEIGHT / 4, static_cast<char>(240));
    return out;
}

// Movies on 127.0.0.1: "/anime/red.mp4" exists, everything else is 404.
class MovieServer
{
public:
    MovieServer()
    {
        _server.Get("/anime/red.mp4", [](const httplib::Request&, httplib::Response& response)
                    { response.set_content(TinyMovie(), "video/mp4"); });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~MovieServer()
    {
        _server.stop();
        _thread.join();
    }
    MovieServer(const MovieServer&) = delete;
    MovieServer& operator=(const MovieServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// The shipped menu playing through libmpv from the test's own server.
class AnimeMenuStream : public AnimeMenuFixture
{
protected:
    void SetUp() override
    {
        AnimeMenuFixture::SetUp();
        engine::VideoPlayer::SetBackendFactory(
            [] { return std::make_unique<engine::MpvVideoBackend>(engine::MpvVideoBackend::Options{.audio = false}); });
        Open();
        menu->modalBaseURL = server.Url() + "/anime/";
        menu->modalFileNames = {"red", "missing"};
    }

    // The player works on its own threads: frames, with a little real time between them, until the condition holds
    // or a generous bound passes.
    bool RunUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1500; ++i)
        {
            app->Frame();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    MovieServer server;
};

} // namespace

TEST_F(AnimeMenuStream, AMovieFromTheServerPlaysInTheViewAndGivesTheMusicBackWhenItEnds)
{
    engine::CaptureLog log;
    menu->Play(0);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([this] { return ViewShown(); })) << "ReadyToPlay never came";
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(MenuMusicPlays());
    EXPECT_TRUE(RunUntil([this] { return menu->_mediaPlayer->VideoTexture().Width() == 64; }))
        << "its frames reach the view's texture";
    ASSERT_TRUE(RunUntil([this] { return !ViewShown(); })) << "FinishedPlaying never came";
    EXPECT_TRUE(MenuMusicPlays());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Error:"));
}

TEST_F(AnimeMenuStream, AMovieTheServerDoesNotHaveEndsInALoggedErrorAndTheMenu)
{
    engine::CaptureLog log;
    menu->Play(1);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([this] { return !LoadingShown(); })) << "the failed stream was never reported";
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: "));
    EXPECT_TRUE(MenuMusicPlays());
}
