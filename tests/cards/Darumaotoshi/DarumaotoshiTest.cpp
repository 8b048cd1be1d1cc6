/*
 * Checks the block-knocking card: how a stage is built, how the head's landing is judged, what
 * follows a win or a loss, and how a swipe pushes a block. DarumaRun loads the scene, finds blocks
 * and heads afresh on each request, and can build a chosen stage at once. ChangeState carries the
 * flow: a result shows its face and sound, and START, reached by timer, by a tap on the head or by
 * a direct call, builds the next stack and ends in NORMAL. The rules for judging and for counting
 * stages are also tested as plain functions, without physics.
 */
#include "cards/Darumaotoshi/DarumaotoshiBody.h"
#include "cards/Darumaotoshi/DarumaotoshiGround.h"
#include "cards/Darumaotoshi/DarumaotoshiHead.h"
#include "cards/Darumaotoshi/DarumaotoshiMain.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using State = DarumaotoshiState;

struct DarumaRun : CardSceneRun
{
    DarumaotoshiMain* main = nullptr;

    DarumaRun()
    {
        EXPECT_TRUE(loader.LoadScene("Darumaotoshi"));
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<DarumaotoshiMain>();
    }
    ~DarumaRun()
    {
        // Static flags that would otherwise stay set for the next test.
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }

    // The live blocks from the top one down.
    static std::vector<DarumaotoshiBody*> Blocks()
    {
        // Blocks of a stack that has just been replaced are not among the results, even before the
        // frame ends. The stage tests rely on this when they count straight after a build.
        std::vector<DarumaotoshiBody*> blocks = engine::FindObjectsOfType<DarumaotoshiBody>();
        std::sort(blocks.begin(), blocks.end(),
                  [](const DarumaotoshiBody* a, const DarumaotoshiBody* b)
                  { return a->GetTransform().Position().y > b->GetTransform().Position().y; });
        return blocks;
    }
    static std::vector<DarumaotoshiHead*> Heads() { return engine::FindObjectsOfType<DarumaotoshiHead>(); }
    static DarumaotoshiHead* Head()
    {
        const auto heads = Heads();
        // Null unless there is exactly one head, so a leftover old head shows up as a failure and
        // is not picked by chance. Face uses the result unchecked and therefore needs exactly one
        // head.
        return heads.size() == 1 ? heads.front() : nullptr;
    }
    static int Face() { return Head()->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    // The added half rounds to the nearest frame, so a product that lands just below a whole
    // number does not lose one.
    void Seconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A new stage of `stage` blocks, built now whatever the last stage came to.
    void Stage(int stage)
    {
        main->stageNum = stage;
        // START picks the stage from the state it leaves: the next one after SUCCESS, three blocks
        // after FAIL. From NORMAL it keeps the number set above.
        main->curState = State::NORMAL;
        main->ChangeState(State::START);
    }
    // Runs until the head has been judged, at most `seconds`.
    bool RunUntil(State state, float seconds)
    {
        // The state is tested before a frame is run, so a state already reached returns true at
        // once.
        for (int i = 0; i < seconds * 60.0f && main->curState != state; ++i)
            app.Frame();
        return main->curState == state;
    }
};

} // namespace

TEST(DarumaotoshiScene, TheCardStandsAStackOfThreeBlocksInSixColoursOnTheGround)
{
    // Created before the run, so errors logged while the scene loads are caught as well.
    engine::CaptureLog log;
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.main->curState, State::NORMAL);
    EXPECT_EQ(run.main->stageNum, DarumaotoshiMain::FIRST_STAGE_NUM);
    ASSERT_EQ(run.main->bodies.size(), 6u);
    std::vector<std::string> sprites;
    for (const auto& block : run.main->bodies)
    {
        ASSERT_TRUE(block);
        EXPECT_NE(block->GetComponent<DarumaotoshiBody>(), nullptr);
        EXPECT_NE(block->GetComponent<VyxElement>(), nullptr);
        const auto* box = block->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // Two units high, the same as the distance between neighbouring blocks, so they stand on
        // each other without a gap.
        EXPECT_FLOAT_EQ(box->Size().y, 2.0f);
        ASSERT_NE(block->GetComponent<engine::Rigidbody2D>(), nullptr);
        EXPECT_EQ(block->GetComponent<engine::Rigidbody2D>()->BodyType(), engine::RigidbodyType2D::Dynamic);
        sprites.push_back(block->GetComponent<engine::SpriteRenderer>()->sprite->name);
    }
    // Sorting comes first because std::unique only finds equal neighbours; it returns the end when
    // no name repeats.
    std::sort(sprites.begin(), sprites.end());
    EXPECT_EQ(std::unique(sprites.begin(), sprites.end()), sprites.end()) << "six colours";
    ASSERT_TRUE(run.main->head);
    EXPECT_NE(run.main->head->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_EQ(run.main->head->GetComponent<ActiveObjectSelector>()->objArray.size(), 3u);
    for (const auto* clip : {&run.main->knockClip, &run.main->successClip, &run.main->failClip})
        ASSERT_TRUE(*clip);
    EXPECT_LT(run.main->knockClip->Length(), 0.3f);
    EXPECT_GT(run.main->successClip->Length(), 0.8f);
    EXPECT_GT(run.main->failClip->Length(), 0.8f);

    const auto* ground = engine::FindObjectOfType<DarumaotoshiGround>();
    ASSERT_NE(ground, nullptr);
    const auto* floor = ground->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(floor, nullptr);
    // The collider's upper edge is its centre plus half its height. At -3 it carries the lowest
    // block, which is centred on -2 and reaches one unit down.
    EXPECT_FLOAT_EQ(ground->GetTransform().Position().y + floor->Offset().y + floor->Size().y / 2, -3.0f);

    // The stack has settled where it was built; the head has dropped onto the top block.
    const auto blocks = DarumaRun::Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(blocks[i]->GetTransform().Position().y, DarumaotoshiMain::BlockPosition(3, i).y, 0.05f);
    ASSERT_NE(DarumaRun::Head(), nullptr);
    // The head is built at 5 for three blocks and falls. The top block ends at 3, so the head's
    // centre rests 0.8 above it. On bare ground that makes -2.2, the height used in the judging
    // table.
    EXPECT_NEAR(DarumaRun::Head()->GetTransform().Position().y, 3.8f, 0.1f);
    EXPECT_EQ(DarumaRun::Face(), DarumaotoshiHead::FACE_PLAIN);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(DarumaotoshiScene, AStageOfNBlocksStandsTheLowestAtMinusTwoAndTheHeadThreeAboveTheTop)
{
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    struct Case
    {
        int stage;
        std::vector<float> blocks; // from the top
        float head;
    };
    // Centres are two units apart with the lowest at -2, so the head at 2n - 1 is three above the
    // top block: for n = 3, blocks at 2, 0, -2 and the head at 5. With no block the head starts at
    // -1, and 6 is accepted here although wins alone only reach 5.
    const Case cases[] = {
        {0, {}, -1.0f}, {1, {-2.0f}, 1.0f}, {3, {2.0f, 0.0f, -2.0f}, 5.0f}, {6, {8, 6, 4, 2, 0, -2}, 11.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        run.Stage(c.stage);
        EXPECT_EQ(run.main->curState, State::NORMAL);
        const auto blocks = DarumaRun::Blocks();
        ASSERT_EQ(blocks.size(), c.blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i)
        {
            // Exact equality holds because no frame has run since the build, so gravity has not
            // moved anything yet.
            EXPECT_EQ(blocks[i]->GetTransform().Position(), glm::vec3(0.0f, c.blocks[i], 0.0f));
            // Numbering starts at the top block.
            EXPECT_EQ(blocks[i]->GetGameObject().Name(), "Block" + std::to_string(i) + "(Clone)");
        }
        ASSERT_NE(DarumaRun::Head(), nullptr);
        EXPECT_EQ(DarumaRun::Head()->GetTransform().Position(), glm::vec3(0.0f, c.head, 0.0f));
        run.app.Frame(); // the old stack is removed at the end of the frame
    }
}

TEST(DarumaotoshiMain, WinsGrowTheStageThroughTheHeadAloneAndALossGoesBackToThree)
{
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    // Six templates make the number wrap at six: 3 goes to 4 and 5, then 6 becomes 0, the head
    // alone, and from there it climbs back to 3.
    for (int expected : {4, 5, 0, 1, 2, 3})
    {
        run.main->ChangeState(State::SUCCESS);
        run.main->ChangeState(State::START);
        EXPECT_EQ(run.main->stageNum, expected);
        EXPECT_EQ(DarumaRun::Blocks().size(), static_cast<std::size_t>(expected));
        // Lets the replaced stack be removed before the next one is built.
        run.app.Frame();
    }
    for (int from : {0, 3, 5})
    {
        run.main->stageNum = from;
        run.main->ChangeState(State::FAIL);
        run.main->ChangeState(State::START);
        EXPECT_EQ(run.main->stageNum, 3) << "from " << from;
        run.app.Frame();
    }
    // A template count of zero needs its own answer, because a remainder by zero is undefined.
    EXPECT_EQ(DarumaotoshiMain::NextStageNum(3, 0), 0) << "without templates the head stands alone";
    EXPECT_EQ(DarumaotoshiMain::NextStageNum(2, 3), 0);
}

TEST(DarumaotoshiHead, TheHeadWinsAtRestUprightOnTheGroundAndLosesTippedOrFallen)
{
    struct Case
    {
        float speed, y, tilt;
        State result;
    };
    // A win needs a speed below 0.5, a height under a limit between -1.1 and -0.9, and a tilt
    // within about three degrees of upright, where 357.5 counts as 2.5. Past 90 and short of 270
    // the head has tipped over and loses at whatever speed, but only near the ground: 120 degrees
    // at height 0 is still undecided. Below a limit between -9.5 and -10.5 it has fallen off and
    // loses even when upright. The rest stays NORMAL.
    const Case cases[] = {
        {0.0f, -2.2f, 0.0f, State::SUCCESS},   {0.49f, -1.1f, 2.9f, State::SUCCESS},
        {0.1f, -2.2f, 357.5f, State::SUCCESS}, {0.5f, -2.2f, 0.0f, State::NORMAL},
        {0.0f, -0.9f, 0.0f, State::NORMAL},    {0.0f, -2.2f, 3.1f, State::NORMAL},
        {0.0f, -2.2f, 45.0f, State::NORMAL},   {0.0f, -2.2f, 90.0f, State::NORMAL},
        {0.0f, -2.2f, 270.0f, State::NORMAL},  {0.0f, -2.2f, 90.5f, State::FAIL},
        {3.0f, -2.6f, 268.0f, State::FAIL},    {0.0f, 0.0f, 120.0f, State::NORMAL},
        {8.0f, -10.5f, 0.0f, State::FAIL},     {8.0f, -9.5f, 0.0f, State::NORMAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DarumaotoshiHead::Judge(c.speed, c.y, c.tilt), c.result)
            << "speed " << c.speed << " y " << c.y << " tilt " << c.tilt;
}

TEST(DarumaotoshiScene, AResultShowsItsFaceAndTheStackIsBuiltAgainAfterThreeSecondsOrAtATapOnTheHead)
{
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(DarumaRun::Head(), nullptr);

    // A tap in NORMAL changes nothing.
    const DarumaotoshiHead* first = DarumaRun::Head();
    run.Tap(first->GetTransform().Position());
    EXPECT_EQ(run.main->curState, State::NORMAL);
    EXPECT_EQ(DarumaRun::Head(), first);

    // Sounds are compared with a count taken just before, so earlier plays do not matter.
    const int fails = CardSceneRun::PlayedCount("slide_whistle");
    run.main->ChangeState(State::FAIL);
    EXPECT_EQ(DarumaRun::Face(), DarumaotoshiHead::FACE_DIZZY);
    EXPECT_EQ(CardSceneRun::PlayedCount("slide_whistle"), fails + 1);
    // Stops just short of three seconds; the 0.2 s further down carries it over.
    run.Seconds(2.9f);
    EXPECT_EQ(run.main->curState, State::FAIL);
    run.Seconds(0.2f);
    EXPECT_EQ(run.main->curState, State::NORMAL);
    EXPECT_NE(DarumaRun::Head(), first);
    EXPECT_EQ(DarumaRun::Face(), DarumaotoshiHead::FACE_PLAIN);

    const int wins = CardSceneRun::PlayedCount("fanfare");
    run.main->ChangeState(State::SUCCESS);
    EXPECT_EQ(DarumaRun::Face(), DarumaotoshiHead::FACE_HAPPY);
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), wins + 1);
    // Well inside the three seconds, so it is the tap and not the timer that builds the next
    // stack.
    run.Seconds(1.0f);
    const int touches = CardSceneRun::PlayedCount("touch_0");
    run.Tap(DarumaRun::Head()->GetTransform().Position());
    EXPECT_EQ(run.main->curState, State::NORMAL);
    // The loss above went back to three, and the win adds one.
    EXPECT_EQ(run.main->stageNum, 4);
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0"), touches + 1);
}

// The old head still lies upright on the ground in the frame its stack is replaced.
TEST(DarumaotoshiScene, AfterARealWinExactlyOneNewStackStandsByTheTimerAndByAHeadTap)
{
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    for (bool byTap : {false, true})
    {
        SCOPED_TRACE(byTap ? "by a tap" : "by the timer");
        // With no blocks the head drops from -1 onto the ground, so physics brings about the win
        // and no state is set by hand.
        run.Stage(0);
        ASSERT_TRUE(run.RunUntil(State::SUCCESS, 3.0f)) << "the head alone comes down upright";
        EXPECT_LT(DarumaRun::Head()->GetTransform().Position().y, -1.0f);
        if (byTap)
        {
            run.Seconds(0.5f);
            // Only the press is sent, so that the checks below see the card as this frame leaves
            // it. The release comes at the end of the loop.
            run.Touch(1, engine::TouchAction::Down, DarumaRun::Head()->GetTransform().Position());
        }
        else
        {
            while (run.main->curState == State::SUCCESS)
                run.app.Frame();
        }
        EXPECT_EQ(run.main->curState, State::NORMAL) << "at the end of that frame";
        // Judging the old head once more in this frame would count a second win and carry the
        // stage past 1.
        EXPECT_EQ(run.main->stageNum, 1);
        EXPECT_EQ(DarumaRun::Heads().size(), 1u);
        EXPECT_EQ(DarumaRun::Blocks().size(), 1u);
        // The new head comes to rest on its block at about -0.2, too high to win, so the card must
        // still be in NORMAL a second later.
        run.Seconds(1.0f);
        EXPECT_EQ(run.main->curState, State::NORMAL);
        EXPECT_EQ(run.main->stageNum, 1);
        // Released far below the head, so that lifting the finger does not act as another tap on
        // it.
        if (byTap)
            run.Touch(1, engine::TouchAction::Up, glm::vec3(0.0f, -6.0f, 0.0f));
    }
}

TEST(DarumaotoshiScene, AFreeFingerSlidingOntoABlockKnocksItOutInItsDirection)
{
    for (float direction : {1.0f, -1.0f})
    {
        SCOPED_TRACE(direction > 0 ? "to the right" : "to the left");
        DarumaRun run;
        ASSERT_NE(run.main, nullptr);
        const auto blocks = DarumaRun::Blocks();
        ASSERT_EQ(blocks.size(), 3u);
        const DarumaotoshiBody& lowest = *blocks.back();
        const int knocks = CardSceneRun::PlayedCount("knock");
        // The finger goes down beside the stack at the lowest block's height and only then slides
        // across, so the block is entered by a moving finger and not pressed.
        run.Touch(2, engine::TouchAction::Down, {-4.0f * direction, -2.0f, 0.0f});
        for (float x : {-3.0f, -1.5f, 0.0f, 1.5f})
            run.Touch(2, engine::TouchAction::Move, {x * direction, -2.0f, 0.0f});
        run.Touch(2, engine::TouchAction::Up, {1.5f * direction, -2.0f, 0.0f});
        // One knock for the whole slide, although several moves follow.
        EXPECT_EQ(CardSceneRun::PlayedCount("knock"), knocks + 1);
        run.Seconds(0.3f);
        // Multiplying by the direction turns a push to the left into a positive distance, so one
        // check serves both ways.
        EXPECT_GT(lowest.GetTransform().Position().x * direction, 1.0f);
        EXPECT_NEAR(blocks[0]->GetTransform().Position().x, 0.0f, 1.0f) << "the blocks above stay";
        ASSERT_TRUE(run.main->handle);
    }
}

TEST(DarumaotoshiBody, TheSwipesForceIsTheFingersWorldMovementTimesAThousand)
{
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    DarumaotoshiBody& block = *DarumaRun::Blocks().front();
    auto& body = *block.GetComponent<engine::Rigidbody2D>();
    // Without gravity the swipe is the only thing that changes the velocity.
    body.SetGravityScale(0.0f);
    block.GetTransform().SetPosition({7.0f, 4.0f, 0.0f}); // clear of the stack
    run.app.RunFrames(3);
    // Clears whatever speed the block picked up before or during the move, so the result is due to
    // the swipe alone.
    body.SetVelocity({0.0f, 0.0f});
    engine::PointerEventData event;
    // Positions and deltas in the event are pixels; the camera is what relates them to world
    // units.
    event.pressEventCamera = engine::FindObjectOfType<engine::Camera>();
    event.position = CardSceneRun::Pixel({7.0f, 4.0f, 0.0f});
    // Current place minus previous place, in pixels: the finger has moved 0.3 units to the left.
    event.delta = CardSceneRun::Pixel({7.0f, 4.0f, 0.0f}) - CardSceneRun::Pixel({7.3f, 4.0f, 0.0f});
    block.OnTouchEnter(event);
    run.app.RunFrames(2); // one physics step at least
    // The force is -0.3 * 1000 = -300. Acting for one physics step of 0.02 s, it changes the speed
    // by -6 divided by the mass. A second step within these two frames adds nothing, as the force
    // lasts for one step.
    EXPECT_NEAR(body.Velocity().x, -300.0f * 0.02f / body.Mass(), 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.01f);
}

TEST(DarumaotoshiMain, ABodiesListShorterThanTheStageBuildsWhatItHasAndSaysSo)
{
    DarumaRun run;
    ASSERT_NE(run.main, nullptr);
    engine::Log::ResetErrorCount(); // counted even while the game manager silences the log
    // The stage still asks for three blocks, so one template is missing.
    run.main->bodies.resize(2);
    // The copy takes over the shortened list and builds at once. The counts below cover the whole
    // scene, so the three blocks and the head that stood there before must be gone too.
    engine::Instantiate(run.main->GetGameObject());
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
    EXPECT_EQ(DarumaRun::Blocks().size(), 2u);
    EXPECT_EQ(DarumaRun::Heads().size(), 1u);
}

TEST(DarumaotoshiScene, TheToolBarHidesTheTitleAndDrawsTheStackBlack)
{
    DarumaRun run;
    // The names belong to the opening stage of three, where Block0 is the top block and Block2 the
    // lowest.
    ExpectNameAndColourButtonsAct(run, {"Head(Clone)", "Block0(Clone)", "Block2(Clone)"});
}
