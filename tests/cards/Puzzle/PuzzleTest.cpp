/*
 * Plays the normal puzzle scene by dragging pieces and checks the whole course of a set:
 * scattering, pull, lock-in, completion and the change to the next set. Each test starts from a
 * freshly loaded scene through its own run and reads the public state of the controller, the set
 * and the pieces between frames. A piece passes through two flags, first isFinishing when the pull
 * has brought it home and then finished when the lock-in ends, and several tests stop between the
 * two. Waits are bounded loops, so a state that never comes shows up as a failed check.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/Puzzle/PuzzleRun.h"

#include <glm/geometric.hpp>

#include <set>
#include <vector>

namespace
{

struct NormalRun : PuzzleRun
{
    PuzzleMain* main = nullptr;

    NormalRun() : PuzzleRun("Puzzle")
    {
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<PuzzleMain>();
    }
    PuzzleSet& Current() { return *main->curPuzzleSet; }
    // Drags the piece onto its place and waits out the pull and the lock-in.
    void Solve(PuzzlePiece& piece)
    {
        // Releases about 0.36 units off the place, so solving also exercises the pull. Nothing is
        // asserted here; a piece that fails to lock is noticed by the caller's later checks.
        Drag(piece, Target(*piece.tsps) + glm::vec3(0.3f, -0.2f, 0.0f));
        for (int i = 0; i < 300 && !piece.finished; ++i)
            app.Frame();
    }
};

bool Near(glm::vec3 a, glm::vec3 b, float within)
{
    return glm::distance(a, b) < within;
}

// Reports each captured error as a failure of its own, with its message, and lets the test go on.
void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(PuzzleSet, SetupScattersPiecesToTheFourCornersInListOrderAndFifthGoesUpperLeftAgain)
{
    NormalRun run;
    engine::CaptureLog log;
    // The third set has six pieces.
    run.main->NextPuzzle();
    run.main->NextPuzzle();
    run.app.Frame();
    PuzzleSet& set = run.Current();
    ASSERT_EQ(set.pieceList.size(), 6u);
    // Signs of x and y for each list place, clockwise from the upper left; place 4 repeats place 0
    // and place 5 repeats place 1.
    const glm::vec2 corners[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    std::set<int> orders;
    for (std::size_t i = 0; i < set.pieceList.size(); ++i)
    {
        SCOPED_TRACE(i);
        const PuzzlePiece& piece = *set.pieceList[i];
        const glm::vec3 local = piece.GetTransform().LocalPosition();
        // The random scatter may move a piece off its corner by up to rndRange on each axis; the
        // extra 1e-3 only absorbs float rounding.
        EXPECT_NEAR(local.x, corners[i].x * set.posRange.x, set.rndRange + 1e-3f);
        EXPECT_NEAR(local.y, corners[i].y * set.posRange.y, set.rndRange + 1e-3f);
        EXPECT_TRUE(piece.IsEnabled());
        EXPECT_FALSE(piece.finished);
        orders.insert(piece.GetSortingOrder());
    }
    // The std::set is sorted, so its first and last entries are the lowest and highest order. With
    // a minimum of 10 they would be 11 and 16.
    EXPECT_EQ(*orders.begin(), set.minSortingOrder + 1);
    EXPECT_EQ(*orders.rbegin(), set.minSortingOrder + 6) << "every loose piece has an order of its own";
    ExpectNoErrors(log);
}

TEST(PuzzlePiece, ReleasedOutOfReachItStaysReleasedNearItIsPulledInLockedAndCannotBeGrabbed)
{
    NormalRun run;
    PuzzlePiece& piece = *run.Current().pieceList.front();
    const glm::vec3 target = PuzzleRun::Target(*piece.tsps);
    const glm::vec3 start = piece.GetTransform().Position();
    const glm::vec3 away = start + (target - start) * 0.25f;
    // The scatter is random, so this makes sure that the release point really lies half a unit
    // beyond the snap range before the test relies on it.
    ASSERT_GT(glm::distance(away, target), piece.defSnapRange + 0.5f);
    run.Drag(piece, away);
    run.app.RunFrames(120);
    EXPECT_TRUE(Near(piece.GetTransform().Position(), away, 0.6f)) << "no pull from out of reach";
    EXPECT_TRUE(piece.IsEnabled());
    EXPECT_FALSE(piece.isFinishing);

    // Taken before the drag, so the click is measured as a difference and other sounds already
    // playing do not matter.
    const std::size_t sounding = PuzzleRun::OneShots();
    run.Drag(piece, target + glm::vec3(0.5f, 0.4f, 0.0f));
    for (int i = 0; i < 300 && !piece.isFinishing; ++i)
        run.app.Frame();
    ASSERT_TRUE(piece.isFinishing);
    EXPECT_FALSE(piece.IsEnabled()) << "a pulled piece takes no touches";
    EXPECT_EQ(PuzzleRun::OneShots(), sounding + 1) << "the click";
    EXPECT_TRUE(Near(piece.GetTransform().Position(), target, 0.02f));
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, PuzzlePiece::LOCKED_SCALE, 1e-4f);
    // A locked piece drops to the set's lowest order, beneath the loose ones, which start one
    // above it.
    EXPECT_EQ(piece.GetSortingOrder(), run.Current().minSortingOrder);
    run.app.RunFrames(30);
    EXPECT_TRUE(piece.finished);

    run.Drag(piece, target + glm::vec3(-3.0f, 3.0f, 0.0f));
    run.app.RunFrames(60);
    EXPECT_TRUE(Near(piece.GetTransform().Position(), target, 0.02f)) << "a locked piece stays put";
}

TEST(PuzzlePiece, AHeldPieceOnItsPlaceLocksOnlyAfterRelease)
{
    NormalRun run;
    PuzzlePiece& piece = *run.Current().pieceList.front();
    const glm::vec3 target = PuzzleRun::Target(*piece.tsps);
    // Passing false leaves the finger down, so the test has to send the Up itself.
    run.Drag(piece, target, false);
    run.app.RunFrames(90);
    EXPECT_FALSE(piece.isFinishing) << "held on its place";
    EXPECT_TRUE(piece.IsEnabled());
    run.Touch(1, engine::TouchAction::Up, target);
    for (int i = 0; i < 300 && !piece.finished; ++i)
        run.app.Frame();
    EXPECT_TRUE(piece.finished);
}

TEST(PuzzleMain, CompletionFiresOnceAfterTheLastLockInAndTheNextSetFollowsFiveSecondsLater)
{
    NormalRun run;
    engine::CaptureLog log;
    PuzzleSet& first = run.Current();
    const auto pieces = first.pieceList;
    // Written as i + 1 < size() to leave out the last piece without subtracting from an unsigned
    // size.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        run.Solve(*pieces[i]);
    EXPECT_FALSE(first.isComplete);
    PuzzlePiece& last = *pieces.back();
    // The last piece is dragged by hand and not with Solve, which would wait past the lock-in that
    // the next checks look into.
    run.Drag(last, PuzzleRun::Target(*last.tsps));
    for (int i = 0; i < 300 && !last.isFinishing; ++i)
        run.app.Frame();
    ASSERT_TRUE(last.isFinishing);
    run.app.Frame();
    EXPECT_FALSE(first.isComplete) << "not before the last lock-in has ended";
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    for (int i = 0; i < 60 && !first.isComplete; ++i)
        run.app.Frame();
    ASSERT_TRUE(first.isComplete);
    EXPECT_TRUE(run.main->resetPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(run.main->finishDuration, run.main->finishDurationDef);
    EXPECT_EQ(first.finishSOC->seqObjName, "play");

    // 290 frames are 4.83 s and the further 20 make 5.17 s, so the change must fall between the
    // two checks.
    run.app.RunFrames(290); // just under 5 s at 60 frames a second
    EXPECT_EQ(&run.Current(), &first);
    run.app.RunFrames(20);
    EXPECT_NE(&run.Current(), &first);
    EXPECT_EQ(run.main->curPuzzleSetIndex, 1);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(run.Current().GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(run.main->finishDuration, 0.0f);

    // From index 1 the two calls go to 2 and then back to 0.
    run.main->NextPuzzle();
    run.main->NextPuzzle();
    EXPECT_EQ(run.main->curPuzzleSetIndex, 0) << "after the last set the first comes again";
    ExpectNoErrors(log);
}

TEST(PuzzleMain, ASingleSetStartsAgainReshuffledWithItsPiecesLoose)
{
    NormalRun run;
    // A fixed seed makes the reshuffle the same on every run.
    engine::Random::Seed(11);
    run.main->puzzleSetList.resize(1);
    PuzzleSet& set = run.Current();
    for (const auto& piece : std::vector(set.pieceList))
        run.Solve(*piece);
    for (int i = 0; i < 60 && !set.isComplete; ++i)
        run.app.Frame();
    ASSERT_TRUE(set.isComplete);
    // Copied before the restart, because the set reshuffles its own list in place.
    const auto solvedOrder = set.pieceList;
    run.app.RunFrames(320);
    EXPECT_EQ(&run.Current(), &set);
    EXPECT_FALSE(set.isComplete);
    EXPECT_TRUE(set.GetGameObject().ActiveSelf());
    // Compares place by place: a plain shuffle could leave a piece where it was, and that would
    // fail here.
    for (std::size_t i = 0; i < solvedOrder.size(); ++i)
        EXPECT_NE(set.pieceList[i].Get(), solvedOrder[i].Get()) << "every piece leaves its list place";
    for (const auto& piece : set.pieceList)
    {
        EXPECT_TRUE(piece->IsEnabled());
        EXPECT_FALSE(piece->finished);
        EXPECT_FALSE(Near(piece->GetTransform().Position(), PuzzleRun::Target(*piece->tsps), 1.0f));
        EXPECT_NEAR(piece->GetTransform().LocalScale().x, PuzzlePiece::LOCKED_SCALE, 1e-4f)
            << "a new start leaves the sunk scale";
    }
}

TEST(PuzzleMain, AStartIndexPastTheListIsLoggedAndTheFirstSetPlays)
{
    NormalRun run;
    // The checks read the message text, so logging has to be on before the frame in which the
    // controller starts.
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    // A second controller whose scene names a start set that is not there.
    engine::GameObject& go = engine::GameObject::Create("BadCard");
    PuzzleMain& bad = go.AddComponent<PuzzleMain>();
    bad.puzzleSetList = run.main->puzzleSetList;
    // Set after AddComponent but before the first frame, which is when the controller checks its
    // index.
    bad.curPuzzleSetIndex = 9;
    run.app.Frame();
    EXPECT_TRUE(log.Contains("PuzzleMain: no puzzle set at index 9 of 3"));
    EXPECT_EQ(bad.curPuzzleSetIndex, 0);
    EXPECT_EQ(bad.curPuzzleSet.Get(), bad.puzzleSetList.front().Get());
    bad.NextPuzzle();
    EXPECT_EQ(bad.curPuzzleSetIndex, 1) << "still usable";

    engine::GameObject& empty = engine::GameObject::Create("EmptyCard");
    PuzzleMain& none = empty.AddComponent<PuzzleMain>();
    run.app.Frame();
    EXPECT_TRUE(log.Contains("PuzzleMain: no puzzle set at index 0 of 0"));
    // Completion with an empty list, followed by more than the usual five seconds, takes the
    // controller through its timed change with no set to go to.
    none.PuuzleComplete();
    run.app.RunFrames(320);
    EXPECT_FALSE(none.curPuzzleSet);
}
