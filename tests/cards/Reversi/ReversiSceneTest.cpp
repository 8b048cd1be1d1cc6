/*
 * Plays the Reversi card as a loaded scene and checks its turns, flips, mascots, ending and
 * restart frame by frame. ReversiRun loads the scene, keeps pointers to the main object and both
 * mascots, and supplies the steps the tests are built from. A test that makes a move first calls
 * Play to reach the playing state, may then lay out a position with SetBoard, and lets Drop put
 * the waiting stone down. After a turn change a new stone appears only some frames later, so
 * AwaitStone has to run before the next Drop. Sounds are counted in a shared mixer, which is why
 * several tests compare the counts before and after a step.
 */
#include "cards/Reversi/ReversiBoard.h"
#include "cards/Reversi/ReversiMain.h"
#include "cards/Reversi/ReversiMass.h"
#include "cards/Reversi/ReversiMofli.h"
#include "cards/Reversi/ReversiStone.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMoveOnUpdate.h"
#include "touch/easer/EaserScaleOnUpdate.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr int FRAMES_PER_SECOND = 60;

// The cast drops any part of a frame: 0.45 s gives 27 frames and 0.1 s gives 6. Tests that look
// just before and just after a deadline add such counts, so 27 + 6 = 33 frames is 0.55 s.
int FramesIn(float seconds)
{
    return static_cast<int>(seconds * FRAMES_PER_SECOND);
}

struct ReversiRun : CardSceneRun
{
    ReversiMain* main = nullptr;
    ReversiMofli* black = nullptr;
    ReversiMofli* white = nullptr;

    // The checks here are EXPECT because the ASSERT macros return from the function and cannot be
    // used in a constructor. If the scene lacks its main object, the mascots stay null too, and a
    // test that goes on would dereference null.
    ReversiRun()
    {
        EXPECT_TRUE(loader.LoadScene("Reversi"));
        app.Frame();
        main = engine::FindObjectOfType<ReversiMain>();
        black = main ? main->_blackMofli.Get() : nullptr;
        white = main ? main->_whiteMofli.Get() : nullptr;
    }
    void Play()
    {
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
    }

    // The board is indexed by column first, then row, while the strings given to SetBoard are
    // indexed by row first.
    ReversiMass* Mass(int x, int y) const { return main->_borad[x][y].Get(); }
    glm::vec3 At(int x, int y) const { return Mass(x, y)->GetTransform().Position(); }
    ReversiStone* Waiting() const { return main->_curStone.Get(); }
    // An empty square gives None, so a test can compare a whole board without checking each square
    // for a stone.
    ReversiStoneColor ColorAt(int x, int y) const
    {
        const ReversiStone* stone = Mass(x, y)->Stone();
        return stone ? stone->StoneColor() : ReversiStoneColor::None;
    }
    static glm::vec3 PointOf(const engine::Ref<engine::GameObject>& point) { return point->GetTransform().Position(); }

    // The waiting stone held, put down at `at` and let go: the release the card judges is at `at` exactly.
    ReversiStone* Drop(glm::vec3 at)
    {
        // A stone must be waiting. If there is none, the expectation fails and null is returned,
        // so callers that use the result rely on the turn having reached a waiting stone.
        ReversiStone* stone = Waiting();
        EXPECT_NE(stone, nullptr);
        if (!stone)
            return nullptr;
        auto* drag = stone->GetComponent<VyxDragable>();
        Touch(1, engine::TouchAction::Down, stone->GetTransform().Position());
        EXPECT_TRUE(stone->IsGrabbed());
        // With dragging off, the stone no longer follows the finger and stays exactly where the
        // next line puts it. If it still followed, the spring of the drag could leave it slightly
        // off, and a limit such as 1.99 against 2.0 units could not be tested.
        drag->SetEnabled(false);
        stone->GetTransform().SetPosition(at);
        app.Frame();
        Touch(1, engine::TouchAction::Up, at);
        // A refused stone must be draggable again for the next try, so the switch made above is
        // undone. A placed stone keeps its dragging off.
        if (!stone->IsPlaced())
            drag->SetEnabled(true);
        return stone;
    }
    // The next stone to appear (the new player's mascot grows for 0.5 s first).
    ReversiStone* AwaitStone()
    {
        // The condition is tested before each frame, so no frame runs if a stone is already
        // waiting. The limit is 120 frames; after that the result may be null, and the caller has
        // to check it.
        for (int i = 0; i < FramesIn(2.0f) && !Waiting(); ++i)
            app.Frame();
        return Waiting();
    }
    // Black takes [1, 0] and White [0, 0], so each mascot has had a turn change; Black's next stone waits.
    void PlayOpening()
    {
        // Both moves are legal on the starting board. Black on [1, 0] takes the white stone on [1,
        // 1] against the black one on [1, 2]. White on [0, 0] then takes [1, 1] back along the
        // diagonal that ends at [2, 2].
        Drop(At(1, 0));
        AwaitStone();
        Drop(At(0, 0));
        AwaitStone();
    }
    // Replaces the stones on the board: 'B', 'W' or '.' by rows, y = 0 first.
    void SetBoard(const std::vector<std::string>& rows)
    {
        // Needs SIZE strings of at least SIZE characters. Neither the waiting stone nor the player
        // to move is touched, so whoever was to move before the call moves next on the new
        // position.
        for (int y = 0; y < ReversiMain::SIZE; ++y)
            for (int x = 0; x < ReversiMain::SIZE; ++x)
            {
                ReversiMass* mass = Mass(x, y);
                if (ReversiStone* old = mass->Stone())
                {
                    // The square lets go of its stone before the stone is destroyed, so that it
                    // does not keep pointing to a dead object, even when the new row leaves the
                    // square empty.
                    mass->SetStone(nullptr);
                    engine::Destroy(old->GetGameObject());
                }
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (c == '.')
                    continue;
                // A stone made here skips the drag and the rules: it gets its position and colour,
                // is told that it is placed, and only then is handed to the square. No flips are
                // judged, so positions that could not arise in play are possible.
                auto* stone = engine::Instantiate(*main->_stonePrefab).GetComponent<ReversiStone>();
                stone->GetTransform().SetPosition(At(x, y));
                stone->Setup(c == 'B' ? ReversiStoneColor::Black : ReversiStoneColor::White);
                stone->OnPlaced();
                mass->SetStone(stone);
            }
        app.Frame();
    }
    static int Played(const std::string& name)
    {
        int count = 0;
        // rfind with position 0 can match only at the start, so this counts clips whose names
        // begin with the given text. "win_" therefore counts the winning sound of either colour.
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip.rfind(name, 0) == 0;
        return count;
    }
    static float Scale(const ReversiMofli* mofli) { return mofli->GetTransform().LocalScale().x; }
    static const std::string& Look(const ReversiMofli* mofli) { return mofli->_soc->seqObjName; }
    int CountStones(float scale) const
    {
        int count = 0;
        // Counts every stone found in the scene, a waiting one included, and not just those on the
        // board. The small tolerance absorbs rounding in the scale.
        for (const ReversiStone* stone : engine::FindObjectsOfType<ReversiStone>())
            count += std::abs(stone->GetTransform().LocalScale().x - scale) < 1e-4f;
        return count;
    }
};

} // namespace

TEST(ReversiScene, TheBlackMascotTalksAfterATenthOfASecondAndItsHintGoesAfterSixSeconds)
{
    ReversiRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.black->_curState, ReversiMofliState::Start);
    EXPECT_EQ(run.white->_curState, ReversiMofliState::Wait);
    EXPECT_FALSE(run.white->_finger->ActiveSelf());
    // The extra frame carries the run past the deadline, since 6 frames end right at 0.1 s.
    run.app.RunFrames(FramesIn(0.1f) + 1);
    EXPECT_EQ(run.black->_curState, ReversiMofliState::Talk);
    EXPECT_EQ(ReversiRun::Look(run.black), "Talk");
    EXPECT_EQ(ReversiRun::Played("talk_black"), 1);
    // With the constructor's frame, 1 + 7 + 348 = 356 frames have run, about 5.93 s. The 18 frames
    // further down bring it to 374, about 6.23 s, so the six seconds end between the two checks.
    run.app.RunFrames(FramesIn(5.8f));
    EXPECT_TRUE(run.black->_finger->ActiveSelf());
    run.app.RunFrames(FramesIn(0.3f));
    EXPECT_FALSE(run.black->_finger->ActiveSelf());
    EXPECT_EQ(ReversiRun::Look(run.black), "Def");
    EXPECT_EQ(run.black->_soc->curObjectIndex, 0);
    EXPECT_EQ(run.Waiting()->StoneColor(), ReversiStoneColor::Black);
    EXPECT_FALSE(run.main->_frontCollider->ActiveSelf());
}

TEST(ReversiScene, ADropJustUnderTwoUnitsFromALegalSquareIsPlacedAndAtTwoItBounces)
{
    struct Case
    {
        float offset;
        bool placed;
    };
    // Each case gets a scene of its own, because a placed stone changes the board and the turn for
    // whatever follows.
    for (const Case c : {Case{1.99f, true}, Case{2.0f, false}})
    {
        SCOPED_TRACE(c.offset);
        ReversiRun run;
        run.Play();
        const int placedBefore = ReversiRun::Played("place");
        const int missBefore = ReversiRun::Played("miss");
        ReversiStone* stone = run.Drop(run.At(1, 0) + glm::vec3(0.0f, c.offset, 0.0f));
        EXPECT_EQ(stone->IsPlaced(), c.placed);
        EXPECT_EQ(run.Mass(1, 0)->Stone(), c.placed ? stone : nullptr);
        EXPECT_EQ(ReversiRun::Played("place") - placedBefore, c.placed ? 1 : 0);
        EXPECT_EQ(ReversiRun::Played("miss") - missBefore, c.placed ? 0 : 1);
        // Column 1 starts as empty, White, Black from the top row down. A stone accepted on [1, 0]
        // encloses [1, 1] and turns it black; after a bounce it has to be white still.
        EXPECT_EQ(run.ColorAt(1, 1), c.placed ? ReversiStoneColor::Black : ReversiStoneColor::White);
        if (c.placed)
        {
            EXPECT_EQ(stone->GetTransform().Position(), run.At(1, 0));
            EXPECT_FALSE(stone->GetComponent<VyxDragable>()->EnabledSelf());
            EXPECT_EQ(stone->_spriteRenderers[0]->sortingOrder, ReversiStone::PLACED_SORTING_ORDER);
            EXPECT_EQ(run.main->_playerStoneColor, ReversiStoneColor::White);
        }
    }
}

TEST(ReversiScene, AMissPlaysItsSoundAndTheStoneEasesBackAndStops)
{
    struct Case
    {
        const char* what;
        int x;
        int y;
    };
    // [1, 1] holds a white stone from the start. [0, 0] is empty, but its only occupied line is
    // the diagonal with White on [1, 1] and [2, 2] and nothing on [3, 3], so no black stone closes
    // it.
    for (const Case c : {Case{"an occupied square", 1, 1}, Case{"a square that flips nothing", 0, 0}})
    {
        SCOPED_TRACE(c.what);
        ReversiRun run;
        run.Play();
        ReversiStone* stone = run.Waiting();
        const glm::vec3 home = ReversiRun::PointOf(run.main->_blackStoneGeneratePoint);
        // A real drag: the finger pulls the stone there.
        const glm::vec3 target = run.At(c.x, c.y);
        run.Touch(1, engine::TouchAction::Down, home);
        // Twenty moves of a twentieth of the way each imitate a finger. The frames after them let
        // the stone catch up before the release, since the card judges where the stone is.
        for (int i = 1; i <= 20; ++i)
            run.Touch(1, engine::TouchAction::Move, home + (target - home) * (static_cast<float>(i) / 20.0f));
        run.app.RunFrames(30);
        EXPECT_LT(glm::distance(stone->GetTransform().Position(), target), 0.1f);
        const int missBefore = ReversiRun::Played("miss");
        run.Touch(1, engine::TouchAction::Up, target);
        EXPECT_EQ(ReversiRun::Played("miss") - missBefore, 1);
        EXPECT_FALSE(stone->IsPlaced());
        run.app.RunFrames(FramesIn(0.6f));
        EXPECT_LT(glm::distance(stone->GetTransform().Position(), home), 1e-3f);
        // Reaching home is not enough: speed left over from the drag would carry the stone off
        // again, which the ten further frames would reveal.
        EXPECT_EQ(stone->GetRigidbody2D()->Velocity(), glm::vec2(0.0f));
        run.app.RunFrames(10);
        EXPECT_LT(glm::distance(stone->GetTransform().Position(), home), 1e-3f) << "it stays";
        EXPECT_TRUE(stone->GetComponent<VyxDragable>()->EnabledSelf());
        EXPECT_EQ(run.Waiting(), stone);
        EXPECT_EQ(run.main->_playerStoneColor, ReversiStoneColor::Black);
    }
}

TEST(ReversiScene, FlipsInSeveralDirectionsStartTogetherWithOneSoundEach)
{
    ReversiRun run;
    run.Play();
    // Black on [3, 3] closes three lines: the diagonal takes [2, 2] and [1, 1] against [0, 0], the
    // column takes [3, 2] and [3, 1] against [3, 0], and the row takes [2, 3] against [1, 3]. That
    // makes 2 + 2 + 1 = 5 flips. The white stone on [1, 0] lies on none of them and leaves White a
    // move at [1, 2].
    run.SetBoard({"BW.B", ".W.W", "..WW", ".BW."});
    const int before = ReversiRun::Played("flip");
    run.Drop(run.At(3, 3));
    EXPECT_EQ(ReversiRun::Played("flip") - before, 5);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {1, 1}, {3, 2}, {3, 1}, {2, 3}})
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const ReversiStone* stone = run.Mass(x, y)->Stone();
        EXPECT_EQ(stone->StoneColor(), ReversiStoneColor::Black);
        EXPECT_TRUE(stone->IsReversing());
        EXPECT_EQ(stone->_soc->seqObjName, "ToBlack");
    }
    // The card's own flag is down although the stones are still turning, so the turn passes
    // without waiting for the animation.
    EXPECT_FALSE(run.main->_isReversing) << "the flags were all up, so the turn changed";
    EXPECT_EQ(run.main->_playerStoneColor, ReversiStoneColor::White);
    run.app.RunFrames(FramesIn(0.5f));
    EXPECT_FALSE(run.Mass(2, 3)->Stone()->IsReversing());
    EXPECT_EQ(run.Mass(2, 3)->Stone()->_soc->seqObjName, "DefBlack");
}

TEST(ReversiScene, APlayerWithoutAMovePassesAndTheOtherGetsAnotherStone)
{
    ReversiRun run;
    run.Play();
    run.PlayOpening();
    // Black on [0, 0] takes [1, 0] against [2, 0], which makes the top row black from [0, 0] to
    // [2, 0]. No empty square then lets White enclose any of these, so White must pass. Black can
    // go on, for example at [0, 2], taking [1, 1] against [2, 0].
    run.SetBoard({".WB.", ".W..", ".WWW", ".W.W"});
    ReversiStone* placed = run.Drop(run.At(0, 0));
    ASSERT_TRUE(placed->IsPlaced());
    EXPECT_EQ(run.main->_playerStoneColor, ReversiStoneColor::White);
    EXPECT_EQ(run.Waiting(), nullptr);
    run.app.RunFrames(FramesIn(0.45f));
    EXPECT_GT(ReversiRun::Scale(run.white), 1.9f) << "White's mascot grows first";
    // 27 + 6 frames make 0.55 s, just past the half second of growth. The pass is settled only
    // then, and Black's stone has to wait for Black's own mascot to grow.
    run.app.RunFrames(FramesIn(0.1f));
    EXPECT_EQ(run.white->_curState, ReversiMofliState::Skip);
    EXPECT_EQ(ReversiRun::Look(run.white), "Skip");
    EXPECT_EQ(run.black->_curState, ReversiMofliState::Play);
    EXPECT_EQ(run.main->_playerStoneColor, ReversiStoneColor::Black);
    EXPECT_EQ(run.Waiting(), nullptr);
    ReversiStone* next = run.AwaitStone();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->StoneColor(), ReversiStoneColor::Black);
    EXPECT_EQ(next->GetTransform().Position(), ReversiRun::PointOf(run.main->_blackStoneGeneratePoint));
    EXPECT_NEAR(ReversiRun::Scale(run.white), 1.5f, 1e-4f);
    EXPECT_NEAR(ReversiRun::Scale(run.black), 2.0f, 1e-4f);
}

TEST(ReversiScene, TheGameEndsWhenNoOneCanMoveAndTheWinnersStonesJumpAtOnce)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        int x;
        int y;
        ReversiMofliState blackState;
        ReversiMofliState whiteState;
        int enlarged;
    };
    const Case cases[] = {
        {"a full board", {"BWBW", "WBWB", "BWBW", "WBW."}, 3, 3, ReversiMofliState::Win, ReversiMofliState::Loose, 10},
        {"a blocked board",
         {".WB.", "...W", ".W.W", "..W."},
         0,
         0,
         ReversiMofliState::Loose,
         ReversiMofliState::Win,
         4},
        {"a draw", {"..W.", ".BW.", "W.B.", ".WW."}, 3, 1, ReversiMofliState::Draw, ReversiMofliState::Draw, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReversiRun run;
        run.Play();
        run.SetBoard(c.rows);
        const int fanfares = ReversiRun::Played("fanfare");
        const int wins = ReversiRun::Played("win_");
        run.Drop(run.At(c.x, c.y));
        EXPECT_EQ(run.main->_curState, ReversiState::Complete);
        EXPECT_EQ(ReversiRun::Played("fanfare") - fanfares, 1);
        EXPECT_EQ(run.black->_curState, c.blackState);
        EXPECT_EQ(run.white->_curState, c.whiteState);
        EXPECT_EQ(run.CountStones(ReversiStone::SHAKE_SCALE), c.enlarged);
        EXPECT_EQ(ReversiRun::Played("win_") - wins, c.enlarged ? 1 : 0);
        if (c.blackState == ReversiMofliState::Draw)
        {
            // A draw has a state of its own but no picture of its own: both mascots show the
            // winning one.
            EXPECT_EQ(ReversiRun::Look(run.black), "Win");
        }
        EXPECT_EQ(ReversiRun::Look(run.white), c.whiteState == ReversiMofliState::Loose ? "Loose" : "Win");
        run.app.RunFrames(FramesIn(1.0f));
        EXPECT_EQ(run.Waiting(), nullptr) << "no stone after the last placement";
    }
}

TEST(ReversiScene, TheRestartControlIsReachableOnlyInEndAndStartsANewGame)
{
    ReversiRun run;
    run.Play();
    run.SetBoard({".WB.", "...W", ".W.W", "..W."});
    run.Drop(run.At(0, 0));
    ASSERT_EQ(run.main->_curState, ReversiState::Complete);
    engine::Transform* restartTransform = run.main->_frontCollider->GetTransform().Find("Restart");
    engine::GameObject* restart = restartTransform ? &restartTransform->GetGameObject() : nullptr;
    ASSERT_NE(restart, nullptr);
    // 4.9 s and then 0.2 s more lie on either side of the five seconds that Complete lasts. The
    // restart control sits under the front collider, which is inactive until End, so the first tap
    // must change nothing.
    run.app.RunFrames(FramesIn(4.9f));
    EXPECT_EQ(run.main->_curState, ReversiState::Complete);
    EXPECT_FALSE(restart->ActiveInHierarchy());
    run.Tap(restart->GetTransform().Position());
    EXPECT_EQ(run.main->_curState, ReversiState::Complete) << "the hidden control takes no tap";
    run.app.RunFrames(FramesIn(0.2f));
    EXPECT_EQ(run.main->_curState, ReversiState::End);
    EXPECT_TRUE(run.main->_frontCollider->ActiveSelf());
    EXPECT_TRUE(restart->ActiveInHierarchy());

    run.Tap(restart->GetTransform().Position());
    EXPECT_EQ(run.main->_curState, ReversiState::Play);
    EXPECT_FALSE(run.main->_frontCollider->ActiveSelf());
    EXPECT_EQ(run.main->_playerStoneColor, ReversiStoneColor::Black);
    // One frame runs before the board is read, so that the removal of the old stones and the new
    // setup have taken effect. The count of 4 below also shows that no stone is waiting yet.
    run.app.Frame();
    for (int y = 0; y < ReversiMain::SIZE; ++y)
        for (int x = 0; x < ReversiMain::SIZE; ++x)
        {
            const bool white = (x == 1 && y == 1) || (x == 2 && y == 2);
            const bool black = (x == 1 && y == 2) || (x == 2 && y == 1);
            EXPECT_EQ(run.ColorAt(x, y), white   ? ReversiStoneColor::White
                                         : black ? ReversiStoneColor::Black
                                                 : ReversiStoneColor::None)
                << x << "," << y;
        }
    EXPECT_EQ(engine::FindObjectsOfType<ReversiStone>().size(), 4u) << "the old stones are gone";
    EXPECT_EQ(run.CountStones(1.0f), 4);
    EXPECT_EQ(run.black->_curState, ReversiMofliState::Play);
    EXPECT_EQ(run.white->_curState, ReversiMofliState::Wait);
    run.app.RunFrames(FramesIn(0.45f));
    EXPECT_EQ(run.Waiting(), nullptr);
    run.app.RunFrames(FramesIn(0.1f));
    ASSERT_NE(run.Waiting(), nullptr) << "Black's stone once its mascot has grown";
    EXPECT_EQ(run.Waiting()->StoneColor(), ReversiStoneColor::Black);
}
