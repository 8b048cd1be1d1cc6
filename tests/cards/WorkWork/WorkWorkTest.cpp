/*
 * Plays the sliding-picture card as a user would and checks the boards after each step. The run
 * fixture loads the scene and looks up the board now on show; tests start its game with a fixed
 * draw, drag a piece with finger 1 and compare world positions, grid cells, views, sounds and log
 * lines. Random draws are replaced before a game starts, because the scramble consumes them there.
 * Boards with unusual shapes are built in code beside the loaded scene.
 */
#include "cards/WorkWork/WorkWorkBase.h"
#include "cards/WorkWork/WorkWorkMain.h"
#include "cards/WorkWork/WorkWorkPiece.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr float CELL = 3.25f; // world units of one grid cell in the scene

using Layout = std::map<const WorkWorkPiece*, glm::vec2>;

// Keyed by piece address, so two snapshots of the same board can be compared piece by piece,
// whatever cell each piece stands on.
Layout LayoutOf(const WorkWorkBase& board)
{
    Layout layout;
    for (const auto& piece : board.Piece)
        layout[piece.Get()] = piece->GridPos;
    return layout;
}

// Reads the cells themselves and not the IsCorrectPos flags, so it can disagree with a stale flag.
// The gap is compared too, and a board with no pieces counts as solved.
bool Solved(const WorkWorkBase& board)
{
    for (const auto& piece : board.Piece)
        if (piece->GridPos != piece->CorrectPos)
            return false;
    return true;
}

// Seeded draws that note the board's layout before each one: the scramble draws once before every slide.
class WatchingRandom : public engine::RandomGenerator
{
public:
    // Keeps references to the board and the list, so both must outlive the generator. The scramble
    // test removes it before its list goes out of scope.
    WatchingRandom(std::uint32_t seed, const WorkWorkBase& board, std::vector<Layout>& seen)
        : _engine(seed), _board(board), _seen(seen)
    {
    }

protected:
    std::uint32_t Next() override
    {
        // Noted before the number is handed out: entry 0 is the board before the first draw, and a
        // slide caused by one draw shows up in the entry of the next.
        _seen.push_back(LayoutOf(_board));
        return static_cast<std::uint32_t>(_engine());
    }

private:
    std::mt19937 _engine;
    const WorkWorkBase& _board;
    std::vector<Layout>& _seen;
};

// A board built in code, one piece per cell in row order with the last `gaps` of them gaps; its creation runs once
// the list is whole.
WorkWorkBase& BuildBoard(const std::string& name, int width, int height, int gaps)
{
    engine::GameObject& object = engine::GameObject::Create(name);
    // Inactive while it is filled: the size, the pieces and their links must be set before
    // creation looks at them, which happens at SetActive(true) below.
    object.SetActive(false);
    WorkWorkBase& board = object.AddComponent<WorkWorkBase>();
    board.Width = width;
    board.Height = height;
    const int count = width * height;
    for (int i = 0; i < count; ++i)
    {
        engine::GameObject& cell = engine::GameObject::Create("Cell");
        cell.GetTransform().SetParent(&object.GetTransform(), false);
        // Column by remainder, row by division: with width 3, index 4 gives 4 % 3 = 1 and 4 / 3 =
        // 1, the cell (1, 1).
        const glm::vec2 home(static_cast<float>(i % width), static_cast<float>(i / width));
        cell.GetTransform().SetLocalPosition(glm::vec3(home, 0.0f));
        WorkWorkPiece& piece = cell.AddComponent<WorkWorkPiece>();
        piece.CorrectPos = home;
        // On a 3 by 2 board with two gaps, indexes 4 and 5 are the gaps; with one gap it is index
        // 5 alone.
        piece.IsEmpty = i >= count - gaps;
        piece.myBase.Reset(&board);
        board.Piece.emplace_back(&piece);
    }
    object.SetActive(true);
    return board;
}

struct WorkWorkRun : CardSceneRun
{
    WorkWorkMain* main = nullptr;

    // Uses EXPECT because GoogleTest's fatal assertions return from the function and cannot stand
    // in a constructor. A failed load is therefore recorded, and the test body still runs.
    WorkWorkRun()
    {
        EXPECT_TRUE(loader.LoadScene("WorkWork"));
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<WorkWorkMain>();
    }
    // Removes a generator that a test has left installed, as the column test does with its
    // scripted one, so it cannot feed draws to the next test.
    ~WorkWorkRun() { engine::Random::Replace(nullptr); }

    // Looked up afresh on each call. After ChangeBase or a tap on a cleared board it gives another
    // board, while references taken earlier still point to the former one.
    WorkWorkBase& Board() { return *main->aos()->curObj->GetComponent<WorkWorkBase>(); }
    static glm::vec3 At(const WorkWorkPiece& piece) { return piece.GetTransform().Position(); }
    static WorkWorkPiece& Gap(WorkWorkBase& board)
    {
        // Returns the first gap found. A reference has to come back even when there is none, so
        // the failure is recorded and the front piece stands in, which needs a list that is not
        // empty.
        for (const auto& piece : board.Piece)
            if (piece->IsEmpty)
                return *piece;
        ADD_FAILURE() << "no gap";
        return *board.Piece.front();
    }
    // A picture piece beside the gap, or one that is not, as asked.
    static WorkWorkPiece& Piece(WorkWorkBase& board, bool besideGap)
    {
        // GetTargetPiece is read as giving the piece itself when it cannot move, so a different
        // result means that the gap is beside it. Gaps are skipped, as they are not dragged.
        for (const auto& piece : board.Piece)
            if (!piece->IsEmpty && (board.GetTargetPiece(*piece) != piece.Get()) == besideGap)
                return *piece;
        ADD_FAILURE() << "no such piece";
        return *board.Piece.front();
    }
    // The piece the one-slide scramble moved.
    static WorkWorkPiece& Slid(WorkWorkBase& board)
    {
        // One slide leaves two cells wrong, the moved piece and the gap. Leaving out the gap makes
        // the answer unique.
        for (const auto& piece : board.Piece)
            if (!piece->IsEmpty && piece->GridPos != piece->CorrectPos)
                return *piece;
        ADD_FAILURE() << "every piece home";
        return *board.Piece.front();
    }
    // Starts the shown board's game with one slide: the first piece beside the gap moves into it.
    WorkWorkBase& StartWithOneSlide()
    {
        // The first draw chooses how many slides are made and the second which piece goes. Zero
        // takes the low end of both: one slide, and the first candidate in the list.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.0, 0.0}));
        WorkWorkBase& board = Board();
        Tap(board.GetTransform().Position());
        // Taken away once the tap has used both numbers, so that later draws do not run into an
        // exhausted script.
        engine::Random::Replace(nullptr);
        return board;
    }
    // Finger down on the piece, moved to `to` in steps, held while the body catches up.
    void Hold(const WorkWorkPiece& piece, glm::vec3 to)
    {
        // Read once before the press, so the finger's path stays a straight line even though the
        // piece moves while the loop runs.
        const glm::vec3 from = At(piece);
        Touch(1, engine::TouchAction::Down, from);
        // Ends exactly on the target, as step 20 has the factor 1. Step 5 of a 3.25 unit drag is
        // at 0.8125 units.
        for (int i = 1; i <= 20; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 20.0f));
        app.RunFrames(40);
    }
    // Uses the same finger number as Hold, which leaves the finger down. The position is the
    // caller's choice, and mostly it is where the piece stands by then.
    void Release(glm::vec3 at) { Touch(1, engine::TouchAction::Up, at); }
};

} // namespace

// Rebuilds the slides of 40 seeded scrambles from the layouts noted at each draw, without asking
// the board how many it made.
TEST(WorkWork, TheScrambleMakesOneToFiveSlidesNeverTheSamePieceTwiceAndNeverLeavesTheBoardSolved)
{
    WorkWorkRun run;
    WorkWorkBase& board = run.Board();
    std::map<int, int> slideCounts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        std::vector<Layout> seen;
        engine::Random::Replace(std::make_unique<WatchingRandom>(seed, board, seen));
        board.StartGame();
        engine::Random::Replace(nullptr);
        // No draw follows the last slide, so the final layout has to be added by hand or that
        // slide would go uncounted.
        seen.push_back(LayoutOf(board));
        ASSERT_GE(seen.size(), 2u);
        int slides = 0;
        const WorkWorkPiece* last = nullptr;
        for (std::size_t i = 1; i < seen.size(); ++i)
        {
            // Collects the pieces whose cell differs between two neighbouring snapshots. The two
            // snapshots around the draw for the slide count also show no change and are skipped
            // below.
            std::vector<const WorkWorkPiece*> moved;
            for (const auto& [piece, cell] : seen[i])
                if (cell != seen[i - 1].at(piece))
                    moved.push_back(piece);
            if (moved.empty())
                continue; // a draw that picked the piece slid last
            ASSERT_EQ(moved.size(), 2u) << "a slide trades one piece with the gap";
            // The gap counts as moved as well, so the picture piece is the other one of the pair.
            // The next check makes sure that one of the two really is a gap.
            const WorkWorkPiece* slid = moved[0]->IsEmpty ? moved[1] : moved[0];
            ASSERT_TRUE(moved[0]->IsEmpty || moved[1]->IsEmpty);
            // Whole-number cells make the distance exact: 1 for cells side by side or one above
            // the other, about 1.41 for a diagonal, which would fail.
            EXPECT_EQ(glm::distance(seen[i][moved[0]], seen[i][moved[1]]), 1.0f) << "neighbours";
            EXPECT_NE(slid, last) << "slid twice in a row";
            last = slid;
            ++slides;
        }
        EXPECT_GE(slides, 1);
        EXPECT_LE(slides, 5);
        ++slideCounts[slides];
        EXPECT_FALSE(Solved(board));
        for (const auto& piece : board.Piece)
        {
            // The flag has to match the cell right after the scramble, since CheckClear works from
            // the flags.
            EXPECT_EQ(piece->IsCorrectPos, piece->GridPos == piece->CorrectPos);
            const glm::vec2 cell = piece->GridPos;
            // World position of cell (0, 0), worked back from the first piece's home. Cell (2, 1)
            // must then lie 6.5 units across and 3.25 units along the other axis from it.
            const glm::vec2 home = board.Piece[0]->DefPos - board.Piece[0]->CorrectPos * CELL;
            EXPECT_LT(glm::distance(glm::vec2(WorkWorkRun::At(*piece)), home + cell * CELL), 1e-4f)
                << "every piece stands on the cell it holds";
        }
    }
    // The map has one key per count that occurred. With the limits checked above, five keys mean
    // that 1, 2, 3, 4 and 5 all came up within the 40 seeds.
    EXPECT_EQ(slideCounts.size(), 5u) << "each count from one to five comes up";
}

// Gives finger travel in cells relative to the direction of the gap, so the same table works
// whether the gap lies beside, above or below the chosen piece.
TEST(WorkWork, ADragFollowsTheFreeAxisBetweenTheCellAndTheGapAndTheReleaseSettlesInTheNearerCell)
{
    struct Case
    {
        const char* name;
        float along; // finger travel towards the gap, in cells
        float across;
        float heldAt; // where the piece is held, in cells towards the gap
        bool slides;
    };
    // Travel is cut to the range 0 to 1 cells: 1.7 is held at 1.0 and -0.6 at 0.0. On release 0.7
    // is past one half and moves on to the gap, while 0.3 returns.
    const Case cases[] = {
        {"beyond the gap stays at the gap", 1.7f, 0.0f, 1.0f, true},
        {"away from the gap stands on its own cell", -0.6f, 0.0f, 0.0f, false},
        {"the cross axis never moves", 0.7f, 0.9f, 0.7f, true},
        {"short of halfway goes back", 0.3f, -0.8f, 0.3f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new scene for each case, since a case that slides changes the board that the next one
        // would start from.
        WorkWorkRun run;
        WorkWorkBase& board = run.StartWithOneSlide();
        WorkWorkPiece& piece = WorkWorkRun::Piece(board, true);
        WorkWorkPiece& gap = WorkWorkRun::Gap(board);
        const glm::vec3 start = WorkWorkRun::At(piece);
        const glm::vec3 gapAt = WorkWorkRun::At(gap);
        const glm::vec3 dir = glm::normalize(gapAt - start);
        // The direction turned by a quarter: (1, 0) becomes (0, 1). Both vectors have length 1, so
        // the dot product below is the sideways travel in world units.
        const glm::vec3 cross(-dir.y, dir.x, 0.0f);
        // Copies and not references, because the release may trade the two cells and the old
        // values are needed for the comparison.
        const glm::vec2 cell = piece.GridPos;
        const glm::vec2 gapCell = gap.GridPos;
        run.Hold(piece, start + dir * (c.along * CELL) + cross * (c.across * CELL));
        // The body approaches the finger over frames and may still be a little short, hence the
        // wider limit. The cross axis has no such lag and gets a tight one.
        EXPECT_LT(glm::distance(WorkWorkRun::At(piece), start + dir * (c.heldAt * CELL)), 0.03f);
        EXPECT_NEAR(glm::dot(WorkWorkRun::At(piece) - start, cross), 0.0f, 1e-4f);
        run.Release(WorkWorkRun::At(piece));
        const glm::vec3 end = c.slides ? gapAt : start;
        EXPECT_LT(glm::distance(WorkWorkRun::At(piece), end), 1e-4f);
        EXPECT_EQ(piece.GridPos, c.slides ? gapCell : cell);
        // The gap must take over the place the piece left, in the world as well as in the grid;
        // otherwise the next drag would aim at the wrong spot.
        EXPECT_LT(glm::distance(WorkWorkRun::At(gap), c.slides ? start : gapAt), 1e-4f);
        EXPECT_EQ(gap.GridPos, c.slides ? cell : gapCell);
        // Frames after the release would show any speed left over from the drag carrying the piece
        // off its cell.
        run.app.RunFrames(5);
        EXPECT_LT(glm::distance(WorkWorkRun::At(piece), end), 1e-3f) << "at rest after the release";
    }
}

TEST(WorkWork, AReleaseExactlyHalfwayGoesBackAndBothSoundsPlay)
{
    WorkWorkRun run;
    WorkWorkBase& board = run.StartWithOneSlide();
    WorkWorkPiece& piece = WorkWorkRun::Piece(board, true);
    const glm::vec3 start = WorkWorkRun::At(piece);
    const glm::vec3 gapAt = WorkWorkRun::At(WorkWorkRun::Gap(board));
    const glm::vec2 cell = piece.GridPos;
    // Sounds are counted as differences, because starting the game may already have played some.
    const int general = CardSceneRun::PlayedCount("touch_0");
    const int clicks = CardSceneRun::PlayedCount("click");
    run.Touch(1, engine::TouchAction::Down, start);
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0"), general + 1);
    EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().x, WorkWorkPiece::PRESS_SCALE);
    const glm::vec3 half = start + (gapAt - start) * 0.5f;
    // The tie exists only if both distances are equal to the last bit, so this is asserted first.
    // A rounding difference would turn the test into an ordinary nearer-cell case.
    ASSERT_EQ(glm::distance(glm::vec2(half), piece.StartPos), glm::distance(glm::vec2(half), piece.TargetPos));
    // Placed directly, as a drag would bring the body only close to the middle.
    piece.GetTransform().SetPosition(half);
    run.Release(half);
    EXPECT_LT(glm::distance(WorkWorkRun::At(piece), start), 1e-4f);
    EXPECT_EQ(piece.GridPos, cell);
    EXPECT_EQ(CardSceneRun::PlayedCount("click"), clicks + 1);
    run.app.RunFrames(60);
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, 1.0f, 0.02f) << "the pop springs back";
}

TEST(WorkWork, APressOnAPieceAwayFromTheGapGivesNoSoundNoPopAndNoMovement)
{
    WorkWorkRun run;
    WorkWorkBase& board = run.StartWithOneSlide();
    WorkWorkPiece& piece = WorkWorkRun::Piece(board, false);
    const glm::vec3 start = WorkWorkRun::At(piece);
    const glm::vec3 gapAt = WorkWorkRun::At(WorkWorkRun::Gap(board));
    const int general = CardSceneRun::PlayedCount("touch_0");
    const int clicks = CardSceneRun::PlayedCount("click");
    // The finger travels all the way to the gap, so a piece that wrongly followed would be well
    // away from its start when checked.
    run.Hold(piece, gapAt);
    EXPECT_FALSE(piece.movable);
    EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().x, 1.0f);
    EXPECT_LT(glm::distance(WorkWorkRun::At(piece), start), 1e-3f);
    run.Release(gapAt);
    EXPECT_LT(glm::distance(WorkWorkRun::At(piece), start), 1e-3f);
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0"), general);
    EXPECT_EQ(CardSceneRun::PlayedCount("click"), clicks);
}

TEST(WorkWork, TheBoardIsSolvedOnlyWithTheGapHomeAndThenShowsItsClear)
{
    WorkWorkRun run;
    WorkWorkBase& board = run.StartWithOneSlide();
    ASSERT_TRUE(board.IsGamePlaying);
    EXPECT_EQ(board.aos()->CurObjIndex(), 0) << "the playing view";
    WorkWorkPiece& gap = WorkWorkRun::Gap(board);
    // Marks all pieces right except the gap, whatever their real cells. CheckClear must refuse on
    // that one flag.
    for (const auto& piece : board.Piece)
        piece->IsCorrectPos = piece.Get() != &gap;
    board.CheckClear();
    EXPECT_FALSE(board.IsClear) << "the gap counts";

    // Recomputes the flags from the real cells, which undoes the forced values. Without this the
    // slid piece would still be marked right before it had been moved home.
    for (const auto& piece : board.Piece)
        piece->CheckIsCorrect();
    WorkWorkPiece& slid = WorkWorkRun::Slid(board);
    ASSERT_FALSE(slid.IsCorrectPos);
    // The gap stands on the slid piece's home cell, so this one drag brings both home and
    // completes the picture.
    run.Hold(slid, WorkWorkRun::At(gap));
    run.Release(WorkWorkRun::At(slid));
    EXPECT_TRUE(board.IsClear);
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 1);
    EXPECT_EQ(board.aos()->CurObjIndex(), 1) << "the picture view";
    auto* player = board.aos()->curObj->GetComponent<SequencialObjectController>();
    EXPECT_EQ(player->seqObjName, "clear");
    EXPECT_TRUE(player->isPlaying);
}

TEST(WorkWork, AfterTheClearATapShowsTheNextPictureRestingAndTheFollowingTapStartsItsGame)
{
    WorkWorkRun run;
    WorkWorkBase& first = run.StartWithOneSlide();
    WorkWorkPiece& slid = WorkWorkRun::Slid(first);
    run.Hold(slid, WorkWorkRun::At(WorkWorkRun::Gap(first)));
    run.Release(WorkWorkRun::At(slid));
    ASSERT_TRUE(first.IsClear);
    run.app.RunFrames(90);

    run.Tap(first.GetTransform().Position());
    EXPECT_FALSE(first.IsClear);
    EXPECT_FALSE(first.IsGamePlaying);
    EXPECT_EQ(run.main->BaseNo, 1);
    // Asked for again because the tap changed the selection; `first` still refers to the board
    // that was cleared.
    WorkWorkBase& second = run.Board();
    ASSERT_NE(&second, &first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_FALSE(second.IsGamePlaying);
    EXPECT_EQ(second.aos()->CurObjIndex(), 1) << "resting on its picture";

    run.Tap(second.GetTransform().Position());
    EXPECT_TRUE(second.IsGamePlaying);
    EXPECT_EQ(second.aos()->CurObjIndex(), 0);
    EXPECT_FALSE(Solved(second));

    // Three boards in a ring: the number is 1 here, goes to 2 and then wraps to 0.
    run.main->ChangeBase();
    EXPECT_EQ(run.main->BaseNo, 2);
    run.main->ChangeBase();
    EXPECT_EQ(run.main->BaseNo, 0) << "after the last picture the first";
    // The same object comes back instead of a new one, so its player must have left the clear
    // sequence, as checked next.
    EXPECT_EQ(&run.Board(), &first);
    EXPECT_EQ(first.aos()->curObj->GetComponent<SequencialObjectController>()->seqObjName, "default");
}

TEST(WorkWork, TheHomeCellsAreTakenAtTheFirstGameAfterTheFlyIn)
{
    WorkWorkRun run;
    engine::CaptureLog log;
    // Goes once through the three boards. The ChangeBase at the end of each round selects the
    // next, and the last one returns to the first.
    for (int b = 0; b < 3; ++b)
    {
        WorkWorkBase& board = run.Board();
        SCOPED_TRACE(board.GetGameObject().Name());
        ASSERT_EQ(board.Piece.size(), 6u);
        run.Tap(board.GetTransform().Position());
        run.app.RunFrames(30);
        for (const auto& piece : board.Piece)
        {
            EXPECT_FLOAT_EQ(piece->GetTransform().LocalScale().x, 1.0f) << "the tap that starts the game pops nothing";
            // The 3 by 2 grid is centred on the board, and its middle is cell (1, 0.5). The piece
            // of cell (0, 0) must be 3.25 units and 1.625 units to the negative side of that
            // centre.
            const glm::vec2 offset = piece->DefPos - glm::vec2(board.GetTransform().Position());
            EXPECT_LT(glm::distance(offset, (piece->CorrectPos - glm::vec2(1.0f, 0.5f)) * CELL), 1e-4f)
                << piece->GetGameObject().Path();
        }
        run.main->ChangeBase();
    }
    CardSceneRun::ExpectNoErrors(log);
}

TEST(WorkWork, ABoardWithTwoGapsLogsItsErrorAndItsScrambleEnds)
{
    WorkWorkRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    WorkWorkBase& board = BuildBoard("TwoGaps", 3, 2, 2);
    EXPECT_TRUE(CardSceneRun::Logged(log, "WorkWorkBase TwoGaps: 2 gaps (one wanted)"));
    // Simply getting through the ten seeds shows that the scramble ends with two gaps present.
    for (std::uint32_t seed = 1; seed <= 10; ++seed)
    {
        engine::Random::Seed(seed);
        board.StartGame();
        std::vector<glm::vec2> cells;
        for (const auto& piece : board.Piece)
        {
            // Each piece is compared with those before it, so each pair is checked once. Gaps are
            // included and may not share a cell either.
            for (const glm::vec2 other : cells)
                EXPECT_NE(piece->GridPos, other) << "two pieces on one cell";
            cells.push_back(piece->GridPos);
        }
    }
}

TEST(WorkWork, AScrambleWithNoOtherPieceToSlideStopsAndLogsIt)
{
    WorkWorkRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    // Cell (0, 0) holds the picture piece and cell (0, 1) the gap, so there is one possible slide.
    WorkWorkBase& board = BuildBoard("Column", 1, 2, 1);
    // Three slides wanted; after the first the only piece beside the gap is the one just slid.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.5, 0.0}));
    // A draw of 0.5 over the counts 1 to 5 gives 3. The first slide trades the two cells, and the
    // scramble then stops early and keeps that slide.
    board.StartGame();
    EXPECT_TRUE(CardSceneRun::Logged(log, "WorkWorkBase Column: no piece to slide after 1 of 3 slides"));
    EXPECT_EQ(board.Piece[0]->GridPos, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(board.Piece[1]->GridPos, glm::vec2(0.0f, 0.0f));
}

TEST(WorkWork, ACardWithoutBoardsLogsItAndChangeBaseDoesNothing)
{
    WorkWorkRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("Empty");
    // Kept inactive until the selector is in place too, so that the main component finds it when
    // its creation runs.
    object.SetActive(false);
    object.AddComponent<ActiveObjectSelector>();
    WorkWorkMain& main = object.AddComponent<WorkWorkMain>();
    object.SetActive(true);
    EXPECT_TRUE(CardSceneRun::Logged(log, "WorkWorkMain Empty: no boards to show"));
    // With no board to move on to, the call must leave the number at 0 and not step or wrap it.
    main.ChangeBase();
    EXPECT_EQ(main.BaseNo, 0);
}

TEST(WorkWork, TheToolBarHidesTheTitleAndTurnsTheBoardsBlack)
{
    WorkWorkRun run;
    ExpectNameAndColourButtonsAct(run, {"Boards"});
}
