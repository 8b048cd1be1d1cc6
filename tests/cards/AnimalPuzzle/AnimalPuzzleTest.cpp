/*
 * Plays the animal jigsaw card in its loaded scene and checks how pieces are dragged, pulled in
 * and locked, and how one picture gives way to the next. Each test builds its own AnimalPuzzleRun,
 * which loads the scene and waits for play, then drives it by simulated touches or by direct
 * NextPuzzle and Setup calls. A piece goes from loose to pulled, then isFinishing, then finished.
 * When a set's pieces are finished it becomes complete, and the next picture follows after five
 * seconds or a tap on the reset panel. Waits are frame counts, 60 to the second.
 */
#include "cards/AnimalPuzzle/AnimalPuzzleMain.h"
#include "cards/AnimalPuzzle/AnimalPuzzlePiece.h"
#include "cards/AnimalPuzzle/AnimalPuzzleSet.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace
{

struct AnimalPuzzleRun : CardSceneRun
{
    AnimalPuzzleMain* main = nullptr;

    // The checks are EXPECTs because a fatal ASSERT needs a function returning void, which a
    // constructor is not. After a failed load the test body still runs, possibly with main null.
    AnimalPuzzleRun()
    {
        EXPECT_TRUE(loader.LoadScene("AnimalPuzzle"));
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<AnimalPuzzleMain>();
    }
    // Looks the set up anew on each call, because NextPuzzle changes curPuzzleSet. A reference
    // kept from before the change goes on naming the earlier picture, which lets tests compare the
    // two.
    AnimalPuzzleSet& Current() { return *main->curPuzzleSet; }

    // The target is given z = 0, so a 3D distance from At() to it also counts the piece's own
    // depth.
    static glm::vec3 Place(const AnimalPuzzlePiece& piece) { return glm::vec3(piece.vyxps->tgtPos, 0.0f); }
    static glm::vec3 At(const AnimalPuzzlePiece& piece) { return piece.GetTransform().Position(); }

    // Presses the piece, moves the finger to `to` over half a second and lets go.
    void Drag(AnimalPuzzlePiece& piece, glm::vec3 to)
    {
        // Read once before the press, so the path stays a straight line of 30 equal steps although
        // the piece moves along with the finger. Step 15 is halfway and step 30 lands on `to`.
        const glm::vec3 from = At(piece);
        Touch(1, engine::TouchAction::Down, from);
        for (int i = 1; i <= 30; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 30.0f));
        app.RunFrames(30); // the body catches up with the finger
        Touch(1, engine::TouchAction::Up, to);
    }
    // Tests the condition before each frame, so nothing runs when it already holds. Running out of
    // frames is silent, so callers check the condition afterwards. The default of 300 frames is 5
    // seconds.
    template <typename Done>
    void RunUntil(Done done, int frames = 300)
    {
        for (int i = 0; i < frames && !done(); ++i)
            app.Frame();
    }
    // Drags the piece next to its place and waits out the pull and the lock-in.
    void Solve(AnimalPuzzlePiece& piece)
    {
        // The offset is 0.5 long (sides 0.4 and 0.3), so the piece is let go short of its target
        // and the pull must do the rest. This works only for pieces whose snap radius is above
        // 0.5.
        Drag(piece, Place(piece) + glm::vec3(0.4f, -0.3f, 0.0f));
        RunUntil([&] { return piece.finished; });
        // A failed ASSERT leaves Solve alone; the calling test carries on.
        ASSERT_TRUE(piece.finished) << piece.GetGameObject().Path();
    }
    void SolveAll(AnimalPuzzleSet& set)
    {
        // Loops over a copy, so frames run inside Solve cannot invalidate the iteration by
        // changing the set's own list.
        for (const auto& piece : std::vector(set.pieceList))
            Solve(*piece);
        RunUntil([&] { return set.isComplete; }, 10);
    }
};

} // namespace

TEST(AnimalPuzzle, EveryPieceStartsAtItsStartPlaceFartherThanItsSnapRadius)
{
    AnimalPuzzleRun run;
    AnimalPuzzleSet& set = run.Current();
    // The tests that move on need at least two pictures, and equal list lengths make index i valid
    // in both lists below.
    ASSERT_GE(run.main->puzzleSetList.size(), 2u);
    ASSERT_EQ(set.pieceDefaultPositions.size(), set.pieceList.size());
    for (std::size_t i = 0; i < set.pieceList.size(); ++i)
    {
        const AnimalPuzzlePiece& piece = *set.pieceList[i];
        SCOPED_TRACE(piece.GetGameObject().Path());
        const glm::vec3 start = set.pieceDefaultPositions[i]->Position();
        EXPECT_LT(glm::distance(glm::vec2(AnimalPuzzleRun::At(piece)), glm::vec2(start)), 0.05f);
        // The extra 1 beyond the radius keeps an untouched piece clear of the pull.
        EXPECT_GT(glm::distance(AnimalPuzzleRun::At(piece), AnimalPuzzleRun::Place(piece)), piece.defSnapRange + 1.0f);
        EXPECT_TRUE(piece.IsEnabled());
        EXPECT_EQ(piece.GetSortingOrder(), AnimalPuzzlePiece::LOOSE_ORDER);
    }
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    EXPECT_EQ(set.finishSOC->seqObjName, "stop");
}

TEST(AnimalPuzzle, APieceLetGoOutsideItsRadiusStaysLooseAndOneLetGoInsideIsLockedBeforeItArrives)
{
    AnimalPuzzleRun run;
    AnimalPuzzlePiece& piece = *run.Current().pieceList.front();
    const glm::vec3 place = AnimalPuzzleRun::Place(piece);
    // One unit past the radius. The check below tolerates a drift of 0.6, which still leaves the
    // piece at least 0.4 out of reach.
    const glm::vec3 away = place + glm::vec3(piece.defSnapRange + 1.0f, 0.0f, 0.0f);
    run.Drag(piece, away);
    run.app.RunFrames(60);
    EXPECT_LT(glm::distance(AnimalPuzzleRun::At(piece), away), 0.6f) << "no pull from out of reach";
    EXPECT_TRUE(piece.IsEnabled());

    // Let go about 0.86 from the place (sides 0.7 and 0.5). Two frames let the pull take over but
    // are too few for the piece to arrive, and the next checks need that state in between.
    run.Drag(piece, place + glm::vec3(0.7f, 0.5f, 0.0f));
    run.app.RunFrames(2);
    ASSERT_GT(glm::distance(AnimalPuzzleRun::At(piece), place), 0.05f) << "still on its way";
    EXPECT_FALSE(piece.IsEnabled()) << "a pulled piece takes no touches";
    EXPECT_FLOAT_EQ(piece.vyxps->snapAreaRad, AnimalPuzzlePiece::PULLED_SNAP_RANGE);
    EXPECT_FLOAT_EQ(piece.rBody->Drag(), AnimalPuzzlePiece::PULLED_DRAG);
    const glm::vec3 before = AnimalPuzzleRun::At(piece);
    // Aims 5 units away while the pull is at work. The distance to the place may grow by no more
    // than the 0.01 tolerance.
    run.Drag(piece, before + glm::vec3(-4.0f, 3.0f, 0.0f));
    EXPECT_LT(glm::distance(AnimalPuzzleRun::At(piece), place), glm::distance(before, place) + 0.01f)
        << "a grab of a pulled piece does not carry it off";
}

TEST(AnimalPuzzle, TheLockInClicksRestoresTheOrderShrinksAndFinishesAfterAThirdOfASecond)
{
    AnimalPuzzleRun run;
    AnimalPuzzlePiece& piece = *run.Current().pieceList.front();
    const glm::vec3 place = AnimalPuzzleRun::Place(piece);
    // Press and release at the start place, out of reach of the pull, show the held order without
    // setting off a lock-in.
    run.Touch(1, engine::TouchAction::Down, AnimalPuzzleRun::At(piece));
    EXPECT_EQ(piece.GetSortingOrder(), AnimalPuzzlePiece::HELD_ORDER) << "a held piece is drawn above the others";
    run.Touch(1, engine::TouchAction::Up, AnimalPuzzleRun::At(piece));

    // Later counts are compared with this one, so only the click of the coming lock-in is
    // measured.
    const int clicks = CardSceneRun::PlayedCount("hamaru");
    run.Drag(piece, place + glm::vec3(0.3f, 0.2f, 0.0f));
    run.RunUntil([&] { return piece.isFinishing; });
    ASSERT_TRUE(piece.isFinishing);
    EXPECT_EQ(CardSceneRun::PlayedCount("hamaru"), clicks + 1);
    EXPECT_LT(glm::distance(AnimalPuzzleRun::At(piece), place), 0.02f);
    EXPECT_EQ(piece.GetSortingOrder(), piece.sortingOrder);
    EXPECT_NE(piece.sortingOrder, AnimalPuzzlePiece::LOOSE_ORDER) << "the scene's own order, not the loose one";
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, AnimalPuzzlePiece::LOCKED_SCALE, 1e-4f);
    // 15 frames are 0.25 s and the next five make 20, a third of a second, so `finished` has to
    // turn true between the two checks.
    run.app.RunFrames(15);
    EXPECT_FALSE(piece.finished) << "a quarter of a second in";
    run.app.RunFrames(5);
    EXPECT_TRUE(piece.finished);
    run.app.RunFrames(30);
    EXPECT_EQ(CardSceneRun::PlayedCount("hamaru"), clicks + 1) << "one click";
}

TEST(AnimalPuzzle, ACompletedPictureShowsItsFinishAndTheNextFollowsFiveSecondsLater)
{
    AnimalPuzzleRun run;
    engine::CaptureLog log;
    AnimalPuzzleSet& first = run.Current();
    const auto pieces = first.pieceList;
    // Leaves the last piece unsolved. Comparing i + 1 with size() avoids size() - 1, which would
    // wrap round to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        run.Solve(*pieces[i]);
    run.app.RunFrames(5);
    EXPECT_FALSE(first.isComplete);
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    run.Solve(*pieces.back());
    run.app.Frame();
    ASSERT_TRUE(first.isComplete);
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
    EXPECT_TRUE(run.main->resetPanel->ActiveSelf());
    EXPECT_EQ(first.finishSOC->seqObjName, "play");
    EXPECT_FALSE(first.baseObject->ActiveSelf());
    EXPECT_FALSE(first.partsObject->ActiveSelf());

    // 290 frames are about 4.83 s and the next 20 bring the wait to about 5.17 s, so the change
    // must fall in between.
    run.app.RunFrames(290); // just under 5 s
    EXPECT_EQ(&run.Current(), &first);
    run.app.RunFrames(20);
    ASSERT_NE(&run.Current(), &first);
    EXPECT_EQ(run.main->curPuzzleSetIndex, 1);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(run.Current().GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(AnimalPuzzle, TheResetPanelDuringTheWaitMovesOnAtOnceAndCancelsTheTimerAndTheLastIsFollowedByTheFirst)
{
    AnimalPuzzleRun run;
    run.SolveAll(run.Current());
    ASSERT_TRUE(run.main->resetPanel->ActiveSelf());
    // One second into the wait, so roughly four seconds of the timer are still left to cancel.
    run.app.RunFrames(60);
    run.Tap(engine::FindGameObject("ResetPanel/Button")->GetTransform().Position());
    EXPECT_EQ(run.main->curPuzzleSetIndex, 1) << "the panel's button calls NextPuzzle";
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(run.main->finishDuration, 0.0f);
    // 5.5 s is longer than the whole wait, so a timer still running would have moved the index on.
    run.app.RunFrames(330);
    EXPECT_EQ(run.main->curPuzzleSetIndex, 1) << "the timer was cancelled";

    const int count = static_cast<int>(run.main->puzzleSetList.size());
    // Counting starts at picture 1, so count - 1 calls reach the wrap: with three pictures the
    // index goes 1, 2, 0.
    for (int i = 1; i < count; ++i)
        run.main->NextPuzzle();
    EXPECT_EQ(run.main->curPuzzleSetIndex, 0) << "after the last picture the first";
    EXPECT_EQ(run.main->curPuzzleSet.Get(), run.main->puzzleSetList.front().Get());
}

TEST(AnimalPuzzle, TheSecondPictureInactiveAtLoadSnapsItsPiecesToTheirPlacesInThePicture)
{
    AnimalPuzzleRun run;
    engine::CaptureLog log;
    AnimalPuzzleSet& second = *run.main->puzzleSetList[1];
    ASSERT_FALSE(second.GetGameObject().ActiveSelf());
    run.main->NextPuzzle();
    run.app.Frame();
    ASSERT_EQ(&run.Current(), &second);
    for (const auto& ref : second.pieceList)
    {
        AnimalPuzzlePiece& piece = *ref;
        SCOPED_TRACE(piece.GetGameObject().Path());
        // The outline shows each piece's place in the picture.
        const engine::Transform* outline = second.baseObject->GetTransform().Find(piece.GetGameObject().Name());
        ASSERT_NE(outline, nullptr);
        EXPECT_LT(glm::distance(AnimalPuzzleRun::Place(piece), outline->Position()), 1e-3f);
        EXPECT_GT(glm::distance(AnimalPuzzleRun::At(piece), AnimalPuzzleRun::Place(piece)), piece.defSnapRange);
        EXPECT_FLOAT_EQ(piece.vyxps->snapAreaRad, piece.defSnapRange);
        EXPECT_GT(piece.defSnapRange, 0.5f);
        EXPECT_NE(piece.sortingOrder, AnimalPuzzlePiece::LOOSE_ORDER) << "the authored order, taken before Setup";
    }
    run.SolveAll(second);
    for (const auto& piece : second.pieceList)
        EXPECT_LT(glm::distance(AnimalPuzzleRun::At(*piece), AnimalPuzzleRun::Place(*piece)), 0.02f);
    EXPECT_TRUE(second.isComplete);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(AnimalPuzzle, APictureSetUpAgainPutsItsPiecesBackLooseWithTheirRadiusButKeepsTheLockedScale)
{
    AnimalPuzzleRun run;
    AnimalPuzzleSet& first = run.Current();
    run.SolveAll(first);
    ASSERT_TRUE(first.isComplete);
    const int count = static_cast<int>(run.main->puzzleSetList.size());
    // As many calls as there are pictures lead once round to the first, which is then set up a
    // second time.
    for (int i = 0; i < count; ++i)
        run.main->NextPuzzle();
    run.app.Frame();
    ASSERT_EQ(&run.Current(), &first);
    EXPECT_FALSE(first.isComplete);
    EXPECT_TRUE(first.baseObject->ActiveSelf());
    EXPECT_TRUE(first.partsObject->ActiveSelf());
    EXPECT_EQ(first.finishSOC->seqObjName, "stop");
    for (std::size_t i = 0; i < first.pieceList.size(); ++i)
    {
        const AnimalPuzzlePiece& piece = *first.pieceList[i];
        SCOPED_TRACE(piece.GetGameObject().Path());
        EXPECT_LT(
            glm::distance(glm::vec2(AnimalPuzzleRun::At(piece)), glm::vec2(first.pieceDefaultPositions[i]->Position())),
            0.05f);
        EXPECT_FLOAT_EQ(piece.vyxps->snapAreaRad, piece.defSnapRange);
        EXPECT_FLOAT_EQ(piece.rBody->Drag(), AnimalPuzzlePiece::LOOSE_DRAG);
        EXPECT_TRUE(piece.IsEnabled());
        EXPECT_FALSE(piece.finished);
        EXPECT_FALSE(piece.isFinishing);
        EXPECT_EQ(piece.GetSortingOrder(), AnimalPuzzlePiece::LOOSE_ORDER);
        EXPECT_NEAR(piece.GetTransform().LocalScale().x, AnimalPuzzlePiece::LOCKED_SCALE, 1e-4f);
    }
    run.app.RunFrames(60);
    for (const auto& piece : first.pieceList)
        EXPECT_FALSE(piece->vyxps->isSnapping) << "laid out beyond the pull";
}

TEST(AnimalPuzzle, APictureWithNoPiecesCompletesOnItsFirstFrame)
{
    AnimalPuzzleRun run;
    AnimalPuzzleSet& second = *run.main->puzzleSetList[1];
    // Both lists are emptied so that their lengths still agree. With no piece to wait for,
    // completion comes with the next frame and not inside NextPuzzle.
    second.pieceList.clear();
    second.pieceDefaultPositions.clear();
    run.main->NextPuzzle();
    EXPECT_FALSE(second.isComplete);
    run.app.Frame();
    EXPECT_TRUE(second.isComplete);
    EXPECT_TRUE(run.main->resetPanel->ActiveSelf());
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
}

TEST(AnimalPuzzle, AStartListShorterThanThePiecesIsLoggedOnceAndThePiecesWithoutOneStayPut)
{
    AnimalPuzzleRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    AnimalPuzzleSet& first = run.Current();
    ASSERT_GE(first.pieceList.size(), 2u);
    first.pieceDefaultPositions.pop_back();
    AnimalPuzzlePiece& last = *first.pieceList.back();
    // Shifts the last piece one unit off its start place; left there, staying put and being sent
    // back would look the same.
    const glm::vec3 moved = AnimalPuzzleRun::At(last) + glm::vec3(0.0f, -1.0f, 0.0f);
    last.PlaceAt(moved);
    first.Setup();
    // The second call shows that the mismatch is reported once and not on every setup.
    first.Setup();
    int errors = 0;
    for (const auto& record : log.records)
        errors += record.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(CardSceneRun::Logged(log, "AnimalPuzzleSet Set_Cat: 3 pieces but 2 start places"));
    EXPECT_LT(glm::distance(AnimalPuzzleRun::At(last), moved), 1e-3f);
    EXPECT_TRUE(last.IsEnabled());
}

TEST(AnimalPuzzle, TheToolBarHidesTheTitleAndTurnsThePiecesAndTheMofliBlack)
{
    AnimalPuzzleRun run;
    ExpectNameAndColourButtonsAct(run, {"Set_Cat/parts/Head", "Set_Cat/parts/Body", "Set_Cat/parts/Tail", "Mofli"});
}
