/*
 * Follows a movie in MoviePlayer from Play through loading, ready and fade-in to its end or an
 * error. The tests take the part of the video backend: they emit an event on the fake and then run
 * a frame before they look at the view, the loading image and the player. The fixture wires all
 * references first and runs one frame, and the first checks rely on the hiding and resizing done
 * by then.
 */
#include "shell/movies/MoviePlayer.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/VideoPlayer.h"
#include "shell/movies/MoviePlayerUI.h"
#include "tests/shell/ShellUiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The plain movie view over a 400 x 300 canvas with a fake player, its overlay bare.
class PlainMovieView : public ShellUiFixture
{
protected:
    void SetUp() override
    {
        // Installed before the VideoPlayer is created, so that the player can only be given the
        // fake.
        engine::VideoPlayer::SetBackendFactory(
            [this]
            {
                auto made = std::make_unique<engine::FakeVideoBackend>();
                // The raw pointer is kept because ownership leaves with the return; it is null
                // until the factory has run and follows the newest backend.
                fake = made.get();
                return made;
            });
        OpenUi(1.0f / 60.0f);
        player = &engine::GameObject::Create("MediaPlayer").AddComponent<engine::VideoPlayer>();
        engine::RectTransform& root = *canvas->GetComponent<engine::RectTransform>();
        view = &Ui("View", canvas->GetTransform(), {10.0f, 10.0f});
        loading = &Ui("Loading", canvas->GetTransform(), {10.0f, 10.0f}).GetGameObject();
        movie = &engine::GameObject::Create("Movie").AddComponent<MoviePlayer>();
        movie->_viewObj.Reset(&view->GetGameObject());
        movie->_mediaPlayer.Reset(player);
        movie->_loadingImage.Reset(loading);
        movie->_moviePlayerUI.Reset(&view->GetGameObject().AddComponent<MoviePlayerUI>());
        movie->_moviePlayerUI->_mediaPlayer.Reset(player);
        movie->_rootCanvasRect.Reset(&root);
        movie->_displayRect.Reset(view);
        app->Frame();
    }
    void TearDown() override
    {
        ShellUiFixture::TearDown();
        // The factory captures this fixture, so it must not stay installed once the fixture is
        // gone.
        engine::VideoPlayer::SetBackendFactory(nullptr);
    }

    engine::FakeVideoBackend* fake = nullptr;
    engine::VideoPlayer* player = nullptr;
    engine::RectTransform* view = nullptr;
    engine::GameObject* loading = nullptr;
    MoviePlayer* movie = nullptr;
};

} // namespace

TEST_F(PlainMovieView, PlaysAGivenUrlOverTheCanvasAndClosesAtTheEnd)
{
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_EQ(view->sizeDelta, glm::vec2(400.0f, 300.0f)) << "the view takes the canvas's size";
    EXPECT_EQ(movie->MediaPlayer(), player);

    movie->Play("http://127.0.0.1:8080/clip.mp4");
    EXPECT_TRUE(loading->ActiveSelf());
    // The lines below go through the pointer, so the test has to stop here if no backend was made.
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->opened, std::vector<std::string>{"http://127.0.0.1:8080/clip.mp4"});
    // Opening does not start playback; that waits for the ready event.
    EXPECT_FALSE(fake->playing);

    fake->EmitReady(20.0);
    app->Frame();
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fake->playing);
    // 20 frames at 1/60 s make a third of a second, enough for the sound to finish fading in.
    app->RunFrames(20);
    EXPECT_FLOAT_EQ(player->Volume(), 0.5f) << "faded in to one half";
    EXPECT_FALSE(player->Muted());

    fake->EmitFinished();
    app->Frame();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(PlainMovieView, APlayerErrorHidesViewAndLoadingWithALoggedLine)
{
    engine::CaptureLog log;
    // The text is refused as an address, so this failure needs no event from the fake.
    movie->Play("not a url");
    app->Frame();
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: UrlRefused"));

    // Playing again after the refusal also shows that one failure does not block the next movie.
    // This time the error comes from the backend before it was ever ready.
    movie->Play("http://127.0.0.1:8080/clip.mp4");
    fake->EmitError(engine::VideoError::DecodeFailed);
    app->Frame();
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: DecodeFailed"));
}
