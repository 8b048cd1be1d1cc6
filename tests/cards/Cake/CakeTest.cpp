/*
 * Plays the Cake card's scene headless and checks its figures and pieces. One test loads the scene
 * over and over and gathers the names of the figures shown; the other taps a single spot until the
 * card reports that it is finished. Both start from CakeRun::Visit, which loads the scene anew and
 * runs one frame before handing out its CakeMain.
 */
#include "cards/Cake/CakeMain.h"
#include "cards/Cake/CakeMofli.h"
#include "cards/Cake/CakePiece.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

struct CakeRun : CardSceneRun
{
    CakeMain& Visit()
    {
        EXPECT_TRUE(loader.LoadScene("Cake"));
        app.Frame();
        return *engine::FindObjectOfType<CakeMain>();
    }
};

// The name of the figure shown, if there is exactly one. Otherwise the text starts with '(', as in
// "(2 shown)", and the caller tells the two apart by that first character.
std::string ShownFigure(const CakeMain& main)
{
    std::string shown;
    int count = 0;
    for (const auto& mofli : main.mofliList)
        if (mofli->GetGameObject().ActiveSelf())
        {
            shown = mofli->GetGameObject().Name();
            ++count;
        }
    return count == 1 ? shown : "(" + std::to_string(count) + " shown)";
}

} // namespace

TEST(CakeMain, EachVisitHidesExactlyOneFigureDrawnAtRandom)
{
    CakeRun run;
    engine::CaptureLog log;
    // A fixed seed makes the twelve draws the same on each run, so the count of three names below
    // cannot fail by chance.
    engine::Random::Seed(3);
    std::set<std::string> seen;
    for (int visit = 0; visit < 12; ++visit)
    {
        CakeMain& main = run.Visit();
        ASSERT_GE(main.mofliList.size(), 3u);
        EXPECT_GE(main.pieceList.size(), 8u);
        const std::string shown = ShownFigure(main);
        EXPECT_EQ(shown.front() == '(', false) << shown;
        seen.insert(shown);
        for (const auto& piece : main.pieceList)
            EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(seen.size(), 3u) << "every figure turns up over a dozen visits";
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(CakeMain, ATappedPieceStaysEatenAndTheFigureBeneathShowsItsTouchedPicture)
{
    CakeRun run;
    CakeMain& main = run.Visit();
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    CakeMofli& figure = *main.mofliList.front();
    const auto normal = figure.GetSprite();
    ASSERT_NE(normal, nullptr);
    // A little right of the figure's middle; the same point serves for each bite.
    const glm::vec3 at = figure.GetTransform().Position() + glm::vec3(0.3f, 0.0f, 0.0f);
    // The pieces over the figure's middle go first; the figure answers only once they are gone.
    int eaten = 0;
    for (int bite = 0; bite < 4 && !main.isFinish; ++bite)
    {
        run.Tap(at);
        ++eaten;
    }
    EXPECT_TRUE(main.isFinish) << "the figure was reached";
    EXPECT_GE(eaten, 2);
    EXPECT_EQ(figure.GetSprite(), figure.pressSprite);
    int gone = 0;
    for (const auto& piece : main.pieceList)
        gone += !piece->GetGameObject().ActiveSelf();
    // The tap that reached the figure took no piece: if the third tap finishes the card, eaten is
    // 3 and two pieces are gone.
    EXPECT_EQ(gone, eaten - 1);
    run.app.RunFrames(300);
    int stillGone = 0;
    for (const auto& piece : main.pieceList)
        stillGone += !piece->GetGameObject().ActiveSelf();
    EXPECT_EQ(stillGone, gone) << "nothing sets the cake again during the visit";
    figure.Reset();
    EXPECT_EQ(figure.GetSprite(), normal);
}
