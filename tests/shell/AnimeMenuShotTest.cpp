/*
 * Checks the anime menu by its pixels. The fixture adds a software-rendered system to the
 * application and opens the menu; Shot then captures one frame, and At and Near compare its
 * colours at chosen canvas points. The single test passes through three states in order, menu,
 * playing movie and faded controls, each going on from the one before. A fake player reports the
 * movie ready, and the test paints the video frame itself.
 */
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeLabelPainter.h"
#include "engine/render/SoftwareBackend.h"
#include "tests/shell/AnimeMenuFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>

namespace
{

engine::Color Rgb(unsigned hex)
{
    // Alpha is fixed at 1. For example 0x90be6d gives 144, 190 and 109, so about 0.56, 0.75 and
    // 0.43.
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

// The menu drawn by the software renderer; each shot is also written beside the test program for a person to
// look at.
class AnimeMenuShot : public AnimeMenuFixture
{
protected:
    void SetUp() override
    {
        AnimeMenuFixture::SetUp();
        engine::ShapeLabelPainter::Install();
        app->AddSystem(render);
        Open();
    }
    void TearDown() override
    {
        // The system added in SetUp is a member of this fixture, so the application has to let go
        // of it before it is destroyed.
        app->RemoveSystem(render);
        engine::ShapeSprite::SetLabelPainter(nullptr);
        AnimeMenuFixture::TearDown();
    }

    std::shared_ptr<engine::Texture> Shot(const std::string& name)
    {
        // The request has to come before the frame that fulfils it.
        render.RequestScreenCapture();
        app->Frame();
        std::shared_ptr<engine::Texture> shot = render.ScreenCapture();
        if (!shot)
            return shot;
        std::error_code ec;
        std::filesystem::create_directories(ZIMBREL_SHOT_DIR, ec);
        std::string error;
        EXPECT_TRUE(engine::PngEncoder::WriteFile(*shot, std::string(ZIMBREL_SHOT_DIR) + "/" + name + ".png", error))
            << error;
        return shot;
    }
    // A canvas point's pixel.
    static engine::Color At(const engine::Texture& shot, glm::vec2 ui)
    {
        // Canvas points count from the centre, so CENTRE turns them into pixel positions; the
        // casts drop any fraction.
        const glm::vec2 p = CENTRE + ui;
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool Near(engine::Color a, engine::Color b)
    {
        // The tolerance is about 15 steps of 255 in each channel; alpha is not compared.
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    }

    engine::RenderSystem render{std::make_unique<engine::SoftwareBackend>()};
};

} // namespace

TEST_F(AnimeMenuShot, TheMenuShowsItsThumbnailsAndThePlayingMovieItsControlsUntilTheyFade)
{
    const auto menuShot = Shot("AnimeMenu");
    ASSERT_TRUE(menuShot);
    EXPECT_TRUE(Near(At(*menuShot, {-290.0f + 115.0f, 40.0f - 75.0f}), Rgb(0x90be6d)))
        << "the first thumbnail's green, near its corner";
    EXPECT_TRUE(Near(At(*menuShot, {0.0f, -280.0f}), Rgb(0xfdf0d5))) << "the menu's background";

    Tap({-290.0f, 40.0f});
    FramesUntilOpened();
    // The size is set before EmitReady; 32 by 18 is 16:9, which leaves the bars checked below.
    fakePlayer->frameWidth = 32;
    fakePlayer->frameHeight = 18;
    fakePlayer->EmitReady(90.0);
    Frames(2);
    // The fake draws no pixels of its own: the frame is painted a sky blue here.
    const auto frame = menu->_mediaPlayer->SharedVideoTexture();
    ASSERT_EQ(frame->Width(), 32);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 32; ++x)
            frame->SetPixel(x, y, Rgb(0x4cc9f0));
    frame->Apply();
    const auto playing = Shot("AnimeMenu-playing");
    ASSERT_TRUE(playing);
    EXPECT_TRUE(Near(At(*playing, {0.0f, 100.0f}), Rgb(0x4cc9f0))) << "the movie fills the view";
    EXPECT_TRUE(Near(At(*playing, {440.0f + 30.0f, 334.0f}), engine::Color::White())) << "the close button";
    EXPECT_TRUE(Near(At(*playing, {0.0f, 370.0f}), engine::Color::Black())) << "bars above the 16:9 movie";

    Frames(150); // 2.5 s without input
    const auto faded = Shot("AnimeMenu-playing-faded");
    ASSERT_TRUE(faded);
    EXPECT_FALSE(menu->_moviePlayerUI->_controlsGroup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(At(*faded, {440.0f + 30.0f, 334.0f}), engine::Color::Black())) << "the close button has gone";
}
