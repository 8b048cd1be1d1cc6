/*
 * Plays the hyper puzzle scene with one simulated finger and checks pieces that cycle through
 * several pictures. Each test builds its own run, which loads the scene and waits for play, then
 * works on the controller's current set. Pieces are locked in with a chosen picture, and the tests
 * read back what the set made of that choice: its ground, its finish panel or its reset. Time is
 * counted in frames, 60 to the second.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "tests/cards/Puzzle/PuzzleRun.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace
{

struct HyperRun : PuzzleRun
{
    PuzzleMainHyper* main = nullptr;

    HyperRun() : PuzzleRun("Puzzle_hyper")
    {
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<PuzzleMainHyper>();
    }
    // Looks the set up at each call, so a reference taken earlier keeps naming the old board after
    // the controller has moved on.
    PuzzleSetHyper& Current() { return *main->curPuzzleSet; }
    // The child waits for `picture`, grabs the piece there and puts it on its place.
    void Lock(PuzzlePieceHyper& piece, int picture)
    {
        const glm::vec3 from = piece.GetTransform().Position();
        // The press has to come before ChangeSprite: a held piece stops flipping, so the chosen
        // picture survives until the lock-in.
        Touch(1, engine::TouchAction::Down, from);
        piece.ChangeSprite(picture);
        // Lets go about 0.36 units off the place, leaving the last stretch to the snap.
        const glm::vec3 to = Target(*piece.tsps) + glm::vec3(0.2f, 0.3f, 0.0f);
        for (int i = 1; i <= 30; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 30.0f));
        app.RunFrames(30);
        Touch(1, engine::TouchAction::Up, to);
        // Waits 300 frames (5 s) at the most, so a piece that never locks fails the check below
        // instead of hanging the run.
        for (int i = 0; i < 300 && !piece.finished; ++i)
            app.Frame();
        EXPECT_TRUE(piece.finished);
    }
};

} // namespace

TEST(PuzzlePieceHyper, ALoosePieceFlipsEveryHalfSecondAndAHeldOneKeepsItsPicture)
{
    HyperRun run;
    PuzzlePieceHyper& piece = *run.Current().pieceList.front();
    ASSERT_EQ(piece.sprList.size(), 3u);
    int flips = 0;
    auto shown = piece.GetSprite();
    // 120 frames are 2 s, and one flip every 0.5 s makes four.
    for (int frame = 0; frame < 120; ++frame)
    {
        run.app.Frame();
        if (piece.GetSprite() != shown)
            ++flips;
        shown = piece.GetSprite();
    }
    EXPECT_EQ(flips, 4) << "two seconds of flipping";
    EXPECT_EQ(piece.GetSprite(), piece.sprList[static_cast<std::size_t>(piece.curIndex)]);

    const glm::vec3 at = piece.GetTransform().Position();
    run.Touch(1, engine::TouchAction::Down, at);
    const int held = piece.curIndex;
    for (int frame = 0; frame < 90; ++frame)
        run.Touch(1, engine::TouchAction::Move, at + glm::vec3(0.01f * frame, 0.0f, 0.0f));
    EXPECT_EQ(piece.curIndex, held) << "holding stops the flipping";
    run.Touch(1, engine::TouchAction::Up, at);
    // 28 frames stop just short of the 30-frame interval, and the 4 after them carry past it.
    run.app.RunFrames(28);
    EXPECT_EQ(piece.curIndex, held) << "a released piece shows its picture a full interval";
    run.app.RunFrames(4);
    EXPECT_NE(piece.curIndex, held);
}

TEST(PuzzlePieceHyper, AStartPlacePastItsPicturesStartsOnTheFirstPicture)
{
    HyperRun run;
    PuzzleSetHyper& set = run.Current();
    PuzzlePieceHyper& piece = *set.pieceList.back();
    piece.sprList.resize(2);
    set.Setup();
    // The place is searched for after Setup, since the list order may have changed. With two
    // pictures left, place 1 starts on picture 1, while places 2 and 3 start on picture 0.
    const auto place =
        std::find_if(set.pieceList.begin(), set.pieceList.end(), [&](const auto& ref) { return ref.Get() == &piece; }) -
        set.pieceList.begin();
    EXPECT_EQ(piece.curIndex, place < 2 ? static_cast<int>(place) : 0);
    // An index out of range falls back to 0 and is not wrapped: 7 modulo 2 would give 1.
    piece.ChangeSprite(7);
    EXPECT_EQ(piece.curIndex, 0);
    EXPECT_EQ(piece.GetSprite(), piece.sprList[0]);
    piece.ChangeSprite();
    piece.ChangeSprite();
    EXPECT_EQ(piece.curIndex, 0) << "wraps at the count of its pictures";
}

TEST(PuzzleSetHyper, TheBoardTakesTheFirstLockedPicturesGroundOnlyAndAMixedBoardSendsEveryPieceBack)
{
    HyperRun run;
    engine::CaptureLog log;
    PuzzleSetHyper& set = run.Current();
    // A copy, so the indices below keep naming the same pieces even if the set reorders its own
    // list.
    const auto pieces = set.pieceList;
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(set.groundPanel->sprite, set.defaultGroundSprit);
    run.Lock(*pieces[0], 1);
    EXPECT_EQ(set.groundPanel->sprite, set.groundSprits[1]);
    EXPECT_EQ(set.groundIndex, 1);
    run.Lock(*pieces[1], 2);
    EXPECT_EQ(set.groundPanel->sprite, set.groundSprits[1]) << "later pieces leave the ground";
    // The board now holds pictures 1, 2, 1, 1; a single odd one is enough to send it back.
    run.Lock(*pieces[2], 1);
    run.Lock(*pieces[3], 1);
    const std::size_t sounding = PuzzleRun::OneShots(); // the last click has ended with the lock-in
    run.app.Frame();
    EXPECT_FALSE(set.isComplete);
    EXPECT_TRUE(set.resetFlag);
    EXPECT_EQ(PuzzleRun::OneShots(), sounding + 1) << "the wrong-answer sound";
    EXPECT_EQ(set.groundPanel->sprite, set.defaultGroundSprit);
    for (const auto& piece : pieces)
    {
        EXPECT_TRUE(piece->easerMove->isMoving);
        EXPECT_FALSE(piece->IsEnabled()) << "no grabbing while gliding";
    }
    run.app.RunFrames(20);
    EXPECT_EQ(PuzzleRun::OneShots(), sounding + 1) << "once";
    run.app.RunFrames(40);
    for (std::size_t i = 0; i < set.pieceList.size(); ++i)
    {
        const PuzzlePieceHyper& piece = *set.pieceList[i];
        EXPECT_FALSE(piece.easerMove->isMoving);
        EXPECT_TRUE(piece.IsEnabled());
        EXPECT_FALSE(piece.finished);
        EXPECT_LT(glm::distance(piece.GetTransform().Position(), set.defaultPositions[i]), 0.05f);
    }
    EXPECT_FALSE(set.resetFlag);
    EXPECT_TRUE(set.groundSetFlag);

    run.Lock(*set.pieceList[2], 0);
    EXPECT_EQ(set.groundPanel->sprite, set.groundSprits[0]) << "a new attempt takes a new ground";
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(PuzzleSetHyper, ABoardOfOnePictureShowsItFinishedAndTheNextBoardFollows)
{
    HyperRun run;
    PuzzleSetHyper& set = run.Current();
    // Loops over a copy because Lock runs frames, and a change to the set's list during them must
    // not upset the loop.
    for (const auto& piece : std::vector(set.pieceList))
        run.Lock(*piece, 2);
    for (int i = 0; i < 30 && !set.isComplete; ++i)
        run.app.Frame();
    ASSERT_TRUE(set.isComplete);
    EXPECT_EQ(set.finishPanel->sprite, set.finishSprits[2]);
    EXPECT_TRUE(set.finishPanel->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(run.main->resetPanel->ActiveSelf());
    // About 5.2 s, enough for the next board to have replaced this one.
    run.app.RunFrames(310);
    EXPECT_NE(&run.Current(), &set);
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    EXPECT_TRUE(run.Current().groundSetFlag);
}
