#include "engine/video/MpvVideoBackend.h"
#include "tests/shell/AnimeMenuFixture.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace
{

// The package's own intro movie, an mp4 the build makes: a real file for the real player.
std::string RealMovie()
{
    std::ifstream file(std::string(ZIMBREL_BUILT_STREAMING_ASSETS) + "/splash.mp4", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Movies on 127.0.0.1: "/anime/intro.mp4" exists, "/anime/moved.mp4" redirects to it, "/anime/local.mp4" redirects to
// the same movie as a local file, everything else is 404.
class MovieServer
{
public:
    explicit MovieServer(std::string movie) : _movie(std::move(movie))
    {
        _server.Get("/anime/intro.mp4", [this](const httplib::Request&, httplib::Response& response)
                    { response.set_content(_movie, "video/mp4"); });
        _server.Get("/anime/moved.mp4", [](const httplib::Request&, httplib::Response& response)
                    { response.set_redirect("/anime/intro.mp4"); });
        _server.Get("/anime/local.mp4", [](const httplib::Request&, httplib::Response& response)
                    { response.set_redirect("file://" ZIMBREL_BUILT_STREAMING_ASSETS "/splash.mp4"); });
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
    std::string _movie;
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
        menu->modalFileNames = {"intro", "missing", "moved", "local"};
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

    MovieServer server{RealMovie()};
};

} // namespace

TEST_F(AnimeMenuStream, AMovieFromTheServerPlaysInTheViewAndGivesTheMusicBackWhenItEnds)
{
    ASSERT_GT(RealMovie().size(), 1000u) << "the build makes the intro movie with ffmpeg";
    engine::CaptureLog log;
    menu->Play(0);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([this] { return ViewShown(); })) << "ReadyToPlay never came";
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(MenuMusicPlays());
    EXPECT_TRUE(RunUntil([this] { return menu->_mediaPlayer->VideoTexture().Width() == 640; }))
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

// A stream may move to another address over http, never to a file on the device.
TEST_F(AnimeMenuStream, ARedirectWithinHttpPlaysAndOneToALocalFileIsRefused)
{
    menu->Play(2);
    EXPECT_TRUE(RunUntil([this] { return ViewShown(); })) << "the moved movie did not play";
    menu->Stop();
    ASSERT_FALSE(ViewShown());

    engine::CaptureLog log;
    menu->Play(3);
    ASSERT_TRUE(RunUntil([this] { return !LoadingShown(); })) << "the refused stream was never reported";
    EXPECT_FALSE(ViewShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: "));
}
