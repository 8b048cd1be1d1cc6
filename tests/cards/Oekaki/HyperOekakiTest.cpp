/*
 * Drives the hyper drawing scene through whole user actions and checks the picture, the pens and
 * the dialogs that result. HyperRun loads the scene, then hands each test the card's main object
 * and its painter. Tests that need the card at rest call RunUntilPlaying first, while the fly-in
 * test paints without it. Strokes, taps and answers come from OekakiRun, and the results are read
 * from the painter's pixels, the heights of the pens, the open question and the fake gallery
 * folder.
 */
#include "cards/Oekaki/HyperOekakiMain.h"
#include "engine/assets/ImageFile.h"
#include "engine/assets/Texture.h"
#include "engine/object/Objects.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/ui/EventTrigger.h"
#include "paint/HyperOekakiBrushTexMaker.h"
#include "paint/HyperOekakiPaintManager.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookDataManager.h"
#include "tests/cards/Oekaki/OekakiRun.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using BrushType = HyperOekakiPaintManager::BrushType;

struct HyperRun : OekakiRun
{
    HyperOekakiMain* main = nullptr;
    HyperOekakiPaintManager* painter = nullptr;

    HyperRun()
    {
        EXPECT_TRUE(loader.LoadScene("Oekaki_hyper"));
        app.Frame();
        // The objects are looked up only after one frame has run on the loaded scene. If the card
        // is not found, painter stays null instead of crashing the constructor, so a test can
        // assert on it.
        main = engine::FindObjectOfType<HyperOekakiMain>();
        painter = main ? main->paint.Get() : nullptr;
    }
    int Painted() const
    {
        int count = 0;
        // The pixels are four bytes each and the loop starts at byte 3, so it visits only the
        // alpha bytes 3, 7, 11 and so on. A pixel counts as painted once its alpha is not zero,
        // whatever its colour.
        for (std::size_t i = 3; i < painter->pixels.size(); i += 4)
            count += painter->pixels[i] != 0 ? 1 : 0;
        return count;
    }
    float PenHeight(int pen) const { return main->pens[static_cast<std::size_t>(pen)]->LocalPosition().y; }
};

} // namespace

TEST(HyperOekakiMain, StartsWithTheRainbowAndPaintsAlreadyDuringTheFlyIn)
{
    engine::CaptureLog log;
    HyperRun run;
    ASSERT_NE(run.painter, nullptr);
    EXPECT_EQ(run.painter->brushType, BrushType::RAINBOW);
    EXPECT_FLOAT_EQ(run.PenHeight(0), 0.5f);
    EXPECT_EQ(run.painter->texWidth, 584);
    EXPECT_EQ(run.painter->texHeight, 448);
    // The state is asserted right before the stroke, so the paint found afterwards cannot come
    // from a card that had already finished flying in.
    ASSERT_EQ(ContentManager::Instance()->CurrentState(), ContentEntireState::In);
    run.Stroke({100, 100}, {300, 100});
    EXPECT_GT(run.Painted(), 0);
    EXPECT_TRUE(run.main->isCanvasDirty) << "the painter reports its uploads";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST(HyperOekakiMain, EachPenChoosesItsBrushAndStandsUp)
{
    HyperRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    HyperOekakiBrushTexMaker* layer = run.painter->texMaker.Get();
    ASSERT_NE(layer, nullptr);
    struct Case
    {
        int pen;
        BrushType brush;
        int patternSet; // -1: no pattern
    };
    // Pen 0 is already up at the start, so it comes last. As the first case it would be both the
    // old and the new pen, and its height would have to be 0.5 and 0 at once. For the pens with
    // patterns the set is the pen number less one: pen 3 uses set 2.
    for (const Case& c :
         {Case{1, BrushType::CUSTOM_BRUSH, 0}, Case{3, BrushType::CUSTOM_BRUSH, 2}, Case{5, BrushType::CUSTOM_BRUSH, 4},
          Case{6, BrushType::STAMP, -1}, Case{7, BrushType::WHITE, -1}, Case{0, BrushType::RAINBOW, -1}})
    {
        SCOPED_TRACE(c.pen);
        const int before = run.main->currentColorIndex;
        run.main->SetColor(c.pen);
        EXPECT_EQ(run.painter->brushType, c.brush);
        if (c.patternSet >= 0)
        {
            EXPECT_EQ(layer->curBrushIndex, c.patternSet);
        }
        EXPECT_FLOAT_EQ(run.PenHeight(c.pen), 0.5f);
        EXPECT_FLOAT_EQ(run.PenHeight(before), 0.0f);
        EXPECT_EQ(run.main->currentColorIndex, c.pen);
    }
}

TEST(HyperOekakiMain, APenIndexWithoutAPenMovesNothingAndDoesNotCrash)
{
    HyperRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    // Neither index may lift a pen, yet 12 is still stored as the current index. The later choice
    // of pen 4 therefore starts from a previous index that has no pen to put down, and must still
    // raise its own.
    run.main->SetColor(2);
    run.main->SetColor(12);
    EXPECT_EQ(run.main->currentColorIndex, 12);
    EXPECT_FLOAT_EQ(run.PenHeight(2), 0.0f);
    run.main->SetColor(4);
    EXPECT_FLOAT_EQ(run.PenHeight(4), 0.5f);
}

TEST(HyperOekakiMain, AStampPenTappedWithoutMovingDrawsNothing)
{
    HyperRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    run.main->SetColor(HyperOekakiMain::STAMP_PEN);
    run.Tap(OekakiRun::OnCanvas(200, 200));
    run.app.Frame();
    EXPECT_EQ(run.Painted(), 0);
    // The dirty flag has to stay false as well, because a tap that leaves no paint gives the card
    // nothing to ask about.
    EXPECT_FALSE(run.main->isCanvasDirty);
}

TEST(HyperOekakiMain, CardLeavesAtOnceWhileNothingIsPainted)
{
    HyperRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    OekakiRun::Menu()->OnClickFoodButton();
    EXPECT_TRUE(OekakiRun::LeavingTheCard()) << "nothing painted yet";
}

TEST(HyperOekakiMain, SaveAsksTheSaveQuestionAndStoresThePictureByTheLocalTime)
{
    HyperRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    run.Stroke({100, 100}, {300, 100});
    // The clock is fixed before the save, since the file is named after the local time with each
    // part padded: month 1 is written as 01. It is static state, so the system clock is put back
    // before the test goes on.
    engine::DeviceClock::SetFixedNow({2024, 1, 31, 23, 59, 59, 0});
    run.main->SaveImage();
    EXPECT_EQ(OekakiRun::Question(), "Do you save your drawing?");
    EXPECT_FALSE(run.painter->Enabled());
    run.Answer(true);
    run.app.RunFrames(3);
    engine::DeviceClock::UseSystemClock();
    EXPECT_TRUE(run.painter->Enabled());
    EXPECT_TRUE(std::filesystem::exists(run.Gallery() / "20240131235959.png"));

    OekakiRun::Menu()->OnClickFoodButton();
    // Saving does not count as clearing the canvas, so leaving still asks the discard question,
    // and only Yes lets the card go.
    ASSERT_TRUE(OekakiRun::Asking());
    EXPECT_EQ(OekakiRun::Question(), "Discard drawing without saving？");
    run.Answer(true);
    EXPECT_TRUE(OekakiRun::LeavingTheCard());
}

TEST(HyperOekakiMain, TheSceneAwardsTheHyperDrawingSticker)
{
    HyperRun run;
    const ContentPlayChecker* checker = engine::FindObjectOfType<ContentPlayChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->stickerType, StickerType::HYPER_OEKAKI);
    EXPECT_EQ(checker->stickerPackNo, 1);
}
