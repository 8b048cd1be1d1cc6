/*
 * Plays the shape-sorting card with simulated fingers: pieces are dragged to the holes of the
 * current board, whose effectors pull them in and lock the one that matches. The run helper looks
 * pieces up by name and reaches holes through the board being shown, so the same calls work after
 * a change of board. Filling the last hole opens the reset panel, and its button brings the next
 * board and sends the pieces home. Other tests build a card by hand to check the stacking order
 * and a card that has no boards.
 */
#include "cards/Sorter/SorterBase.h"
#include "cards/Sorter/SorterHole.h"
#include "cards/Sorter/SorterMain.h"
#include "cards/Sorter/SorterPiece.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/PointEffector2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Log.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct SorterRun : CardSceneRun
{
    SorterMain* main = nullptr;

    SorterRun()
    {
        EXPECT_TRUE(loader.LoadScene("Sorter"));
        // The card must have finished flying in before its pieces are dragged.
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<SorterMain>();
    }

    // The name must exist in the scene, since the result is dereferenced without a check.
    SorterPiece& Piece(const std::string& name)
    {
        return *engine::FindGameObject("Pieces/" + name)->GetComponent<SorterPiece>();
    }
    // Asks the selector on every call, so after a change of board this and Hole() give the new
    // one, while references taken earlier still mean the old.
    SorterBase& Board() { return *main->aos()->curObj->GetComponent<SorterBase>(); }
    SorterHole& Hole(const std::string& name)
    {
        return *Board().GetTransform().Find(name)->GetGameObject().GetComponent<SorterHole>();
    }
    static glm::vec3 At(const engine::Component& c) { return c.GetTransform().Position(); }
    // Leaves out z, which holds a piece's place in the stacking order and differs from that of its
    // hole.
    static float Apart(const engine::Component& a, const engine::Component& b)
    {
        return glm::distance(glm::vec2(At(a)), glm::vec2(At(b)));
    }
    static int Look(SorterPiece& piece) { return piece.aos()->CurObjIndex(); }

    // Finger down on the piece and moved to `to` over half a second; the finger stays down.
    void Hold(const SorterPiece& piece, glm::vec3 to)
    {
        // Taken before the press, because the piece follows the finger and its position would
        // shift under the calculation.
        const glm::vec3 from = At(piece);
        Touch(1, engine::TouchAction::Down, from);
        // Thirty equal steps: step 15 is halfway and step 30 lands on the target. Small moves make
        // the piece travel through the holes' pull as under a real finger.
        for (int i = 1; i <= 30; ++i)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 30.0f));
    }
    // Gives up quietly after the limit, 240 frames or 4 s by default, so the caller has to check
    // the condition itself afterwards.
    template <typename Done>
    void RunUntil(Done done, int frames = 240)
    {
        for (int i = 0; i < frames && !done(); ++i)
            app.Frame();
    }
    // Keeps the finger down until the hole has locked the piece, then lifts it. The assertion
    // leaves just this helper; the calling test carries on.
    void Fit(SorterPiece& piece, SorterHole& hole)
    {
        Hold(piece, At(hole));
        RunUntil([&] { return hole.Fitting; });
        Touch(1, engine::TouchAction::Up, At(hole));
        ASSERT_TRUE(hole.Fitting) << piece.GetGameObject().Name();
    }
};

// Each piece shares its name with the hole it belongs in, so one name finds both.
const std::vector<std::string> NAMES = {"Circle", "Square", "Triangle", "Star"};

} // namespace

TEST(Sorter, APieceHeldNearItsHoleDropsInAtOnceAndKeepsItsFittedLookAfterTheRelease)
{
    SorterRun run;
    SorterPiece& piece = run.Piece("Circle");
    SorterHole& hole = run.Hole("Circle");
    run.Hold(piece, SorterRun::At(hole));
    EXPECT_EQ(SorterRun::Look(piece), SorterPiece::HELD_LOOK);
    run.RunUntil([&] { return hole.Fitting; });
    ASSERT_TRUE(hole.Fitting) << "while still held";
    EXPECT_LT(SorterRun::Apart(piece, hole), 1e-4f);
    EXPECT_EQ(SorterRun::Look(piece), SorterPiece::FITTED_LOOK);
    // A kinematic body no longer answers to forces, so the pull of other holes cannot shift a
    // fitted piece.
    EXPECT_TRUE(piece.GetRigidbody2D()->IsKinematic());
    // A filled hole stops pulling, or it would go on drawing in the remaining pieces.
    EXPECT_FLOAT_EQ(hole.pe()->ForceMagnitude(), 0.0f);
    EXPECT_EQ(CardSceneRun::PlayedCount("fit_"), 1);
    run.Touch(1, engine::TouchAction::Up, SorterRun::At(hole));
    EXPECT_EQ(SorterRun::Look(piece), SorterPiece::FITTED_LOOK) << "the release is ignored";
    EXPECT_FALSE(piece.IsEnabled());

    // Tries to drag the locked piece 4 units left and 2 up. Neither its place nor the count of
    // fitting sounds may change.
    run.Hold(piece, SorterRun::At(hole) + glm::vec3(-4.0f, 2.0f, 0.0f));
    run.app.RunFrames(30);
    run.Touch(1, engine::TouchAction::Up, SorterRun::At(hole));
    EXPECT_LT(SorterRun::Apart(piece, hole), 1e-4f) << "a fitted piece cannot be dragged";
    EXPECT_EQ(CardSceneRun::PlayedCount("fit_"), 1);
}

TEST(Sorter, AForeignHolePullsAPieceButNeverLocksIt)
{
    SorterRun run;
    SorterPiece& piece = run.Piece("Square");
    SorterHole& hole = run.Hole("Circle");
    const glm::vec3 beside = SorterRun::At(hole) + glm::vec3(0.9f, 0.0f, 0.0f);
    run.Hold(piece, beside);
    run.app.RunFrames(30);
    run.Touch(1, engine::TouchAction::Up, beside);
    // Measured at the release and not assumed to be 0.9, because the hole may have begun to pull
    // while the piece was held.
    const float released = SorterRun::Apart(piece, hole);
    run.app.RunFrames(120);
    EXPECT_LT(SorterRun::Apart(piece, hole), released - 0.3f) << "pulled in";
    EXPECT_FALSE(hole.Fitting);
    EXPECT_TRUE(piece.IsEnabled());
    EXPECT_FALSE(piece.GetRigidbody2D()->IsKinematic());
    EXPECT_EQ(SorterRun::Look(piece), SorterPiece::REST_LOOK);
}

TEST(Sorter, TheLastHoleFilledClearsTheBoardAndChangeBaseBringsTheNextOneWithEveryPieceBack)
{
    SorterRun run;
    engine::CaptureLog log;
    ASSERT_FALSE(run.main->resetPanel->ActiveSelf());
    // Recorded before the first drag, in the order of NAMES, to compare with where the pieces
    // return to.
    std::vector<glm::vec3> starts;
    for (const std::string& name : NAMES)
        starts.push_back(SorterRun::At(run.Piece(name)));
    for (std::size_t i = 0; i < NAMES.size(); ++i)
    {
        run.Fit(run.Piece(NAMES[i]), run.Hole(NAMES[i]));
        // Checked after every piece: the panel must stay shut for the first three and open with
        // the fourth.
        EXPECT_EQ(run.main->resetPanel->ActiveSelf(), i + 1 == NAMES.size());
    }
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
    for (const std::string& name : NAMES)
    {
        SorterPiece& piece = run.Piece(name);
        EXPECT_EQ(SorterRun::Look(piece), SorterPiece::CLEAR_LOOK) << name;
        EXPECT_EQ(piece.soc()->seqObjName, "Clear");
        EXPECT_TRUE(piece.soc()->isPlaying);
    }

    // Kept so that the boards can be told apart by address, here and again when the first one
    // comes round.
    SorterBase& first = run.Board();
    run.Tap(SorterRun::At(*run.main->resetPanel->GetTransform().Find("Button")));
    EXPECT_FALSE(run.main->resetPanel->ActiveSelf());
    EXPECT_EQ(CardSceneRun::PlayedCount("reset"), 1);
    SorterBase& second = run.Board();
    ASSERT_NE(&second, &first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    for (std::size_t i = 0; i < NAMES.size(); ++i)
    {
        SCOPED_TRACE(NAMES[i]);
        SorterHole& hole = run.Hole(NAMES[i]);
        EXPECT_FALSE(hole.Fitting);
        // Fitting had set the force to 0, so the new round needs the stored default back. It is
        // negative, which makes the effector attract.
        EXPECT_FLOAT_EQ(hole.pe()->ForceMagnitude(), hole.defmag);
        EXPECT_LT(hole.defmag, 0.0f);
        SorterPiece& piece = run.Piece(NAMES[i]);
        EXPECT_LT(glm::distance(glm::vec2(SorterRun::At(piece)), glm::vec2(starts[i])), 1e-3f);
        EXPECT_EQ(SorterRun::Look(piece), SorterPiece::REST_LOOK);
        EXPECT_TRUE(piece.IsEnabled());
        EXPECT_FALSE(piece.GetRigidbody2D()->IsKinematic());
    }
    run.Fit(run.Piece("Star"), run.Hole("Star"));
    EXPECT_LT(SorterRun::Apart(run.Piece("Star"), run.Hole("Star")), 1e-4f) << "the holes pull and lock again";

    // Called directly with just the star fitted, so a board need not be cleared to be changed.
    // Going from the second board back to the first shows the wrap.
    run.main->ChangeBase();
    EXPECT_EQ(&run.Board(), &first) << "after the last board the first";
    CardSceneRun::ExpectNoErrors(log);
}

TEST(Sorter, APieceLyingOverTheBoardIsDrawnAboveIt)
{
    SorterRun run;
    SorterPiece& piece = run.Piece("Circle");
    const glm::vec3 boardAt = SorterRun::At(run.Board());
    // Moves the piece over the board but keeps its z, so the picture shows the depth the card
    // itself gave it.
    piece.GetTransform().SetPosition(glm::vec3(boardAt.x, boardAt.y, SorterRun::At(piece).z));
    run.app.Frame();
    const auto shot = run.Shot();
    ASSERT_TRUE(shot);
    const glm::vec2 pixel = CardSceneRun::Pixel(SorterRun::At(piece));
    const engine::Color c = shot->GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    EXPECT_GT(c.r, 0.9f) << "the piece's red";
    EXPECT_LT(c.g, 0.5f);
    EXPECT_LT(c.b, 0.5f);
    // Sixty pixels away from the piece's centre, far enough to leave the piece but still on the
    // board.
    const engine::Color board = shot->GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y) + 60);
    EXPECT_LT(board.b, 0.5f) << "the board's brown beside it";
    EXPECT_GT(board.g, 0.45f);
}

TEST(Sorter, EveryPressPutsThatPieceOnTopAndRenumbersTheOthersInTheirOrder)
{
    struct Case
    {
        int pieces;
        std::vector<int> presses;
        std::vector<int> orders; // per piece, in creation order
    };
    // In the second case the orders start as 1, 2, 3, 4. Pressing piece 2 gives 1, 2, 4, 3, and
    // pressing piece 0 then gives 4, 1, 3, 2. Pressing the piece already on top, as in the third
    // and last cases, changes nothing.
    const Case cases[] = {
        {4, {2}, {1, 2, 4, 3}},
        {4, {2, 0}, {4, 1, 3, 2}},
        {4, {3, 3, 1}, {1, 4, 2, 3}},
        {9, {0, 4}, {8, 1, 2, 3, 9, 4, 5, 6, 7}},
        {9, {8, 0, 8}, {8, 1, 2, 3, 4, 5, 6, 7, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pieces);
        // No scene is loaded: the pieces are made by hand, so the numbering can be tried with nine
        // as well as four.
        CardSceneRun run;
        engine::GameObject& card = engine::GameObject::Create("Card");
        SorterMain& main = card.AddComponent<SorterMain>();
        std::vector<SorterPiece*> pieces;
        for (int i = 0; i < c.pieces; ++i)
        {
            engine::GameObject& object = engine::GameObject::Create("Piece" + std::to_string(i));
            object.AddComponent<engine::SortingGroup>().sortingOrder = i + 1;
            pieces.push_back(&object.AddComponent<SorterPiece>());
            // The card has to know every piece, since a press on one changes the numbers of
            // others.
            main.Piece.emplace_back(&object);
        }
        for (int press : c.presses)
            pieces[static_cast<std::size_t>(press)]->RaiseOrder();
        for (int i = 0; i < c.pieces; ++i)
        {
            const int order = pieces[i]->GetComponent<engine::SortingGroup>()->sortingOrder;
            EXPECT_EQ(order, c.orders[i]) << i;
            // Depth follows the order one unit at a time: order 1 lies at TOP_Z and order 4 at
            // TOP_Z - 3. This holds for the renumbered pieces as well as the pressed one.
            EXPECT_FLOAT_EQ(SorterRun::At(*pieces[i]).z, SorterMain::TOP_Z - static_cast<float>(order - 1)) << i;
        }
    }
}

TEST(Sorter, ACardWithoutBoardsLogsItAndChangeBaseDoesNothing)
{
    SorterRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("Empty");
    // Kept inactive until its piece list is set, so the component does not start half prepared.
    // Activating it below brings the message about the boards.
    object.SetActive(false);
    object.AddComponent<ActiveObjectSelector>();
    SorterMain& main = object.AddComponent<SorterMain>();
    // Borrows the real pieces, so that a change of board which failed to stop early would visibly
    // send them home.
    main.Piece = run.main->Piece;
    object.SetActive(true);
    EXPECT_TRUE(CardSceneRun::Logged(log, "SorterMain Empty: no boards to show"));
    // An arbitrary place away from its start. No frame runs before the check, so the position can
    // be compared exactly.
    run.Piece("Circle").GetTransform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    main.ChangeBase();
    EXPECT_EQ(CardSceneRun::PlayedCount("reset"), 0);
    EXPECT_EQ(SorterRun::At(run.Piece("Circle")), glm::vec3(0.0f, 3.0f, 0.0f)) << "no piece sent back";
}

TEST(Sorter, TheToolBarHidesTheTitleAndTurnsTheBoardsPiecesAndMofliBlack)
{
    SorterRun run;
    // Names the scene objects whose colour the shared toolbar check looks at.
    ExpectNameAndColourButtonsAct(run, {"Boards", "Pieces", "Mofli"});
}
