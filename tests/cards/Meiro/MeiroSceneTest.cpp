/*
 * Runs a tilt maze in which a ball rolls under gravity taken from the device's acceleration, falls
 * into holes and reaches a goal that brings up the next board. MeiroRun loads the scene and runs a
 * single frame, so the tests can count the ball's timed phases from the beginning. Those phases
 * are hidden, growing, still and rolling, and a hole or goal shrinks the ball before it starts
 * over. Tests inject an acceleration, step frames and read the ball's scale, gravity scale and
 * position along with the list of played sounds. Acceleration, gravity and the mixer are shared by
 * the whole process, so tests reset what they depend on.
 */
#include "cards/Meiro/MeiroBall.h"
#include "cards/Meiro/MeiroBase.h"
#include "cards/Meiro/MeiroMain.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{

// One frame's time at 60 frames a second; the expected growth, shrinking and waiting times below
// are worked out from it.
constexpr float DT = 1.0f / 60.0f;

struct MeiroRun : CardSceneRun
{
    MeiroMain* main = nullptr;
    MeiroBall* ball = nullptr;

    MeiroRun()
    {
        EXPECT_TRUE(loader.LoadScene("Meiro"));
        // A single frame is enough to find the objects, and more would use up part of the hidden
        // second that one test counts exactly.
        app.Frame();
        main = engine::FindObjectOfType<MeiroMain>();
        ball = engine::FindObjectOfType<MeiroBall>();
    }
    // The injected acceleration is static and would outlive this run, tilting whatever test comes
    // next.
    ~MeiroRun() { engine::Input::InjectAcceleration(std::nullopt); }

    engine::Transform& Ball() const { return ball->GetTransform(); }
    engine::Rigidbody2D& Body() const { return *ball->GetComponent<engine::Rigidbody2D>(); }
    float Scale() const { return Ball().LocalScale().x; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // Frames until the ball rolls freely.
    bool RunUntilRolling()
    {
        // A gravity scale of 1 marks free rolling, because it is 0 while the ball waits or is
        // being swallowed. The 400 frames bound the wait, so a ball that never starts gives false
        // and not an endless loop.
        for (int i = 0; i < 400; ++i)
        {
            if (Body().GravityScale() == 1.0f)
                return true;
            app.Frame();
        }
        return false;
    }
    engine::GameObject& Board(int i) const
    {
        return *main->GetComponent<ActiveObjectSelector>()->objArray[static_cast<std::size_t>(i)].Get();
    }
    engine::Transform& Part(int board, const std::string& path) const
    {
        engine::Transform* found = Board(board).GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Puts the rolling ball onto a spot; the next physics step sees the contact.
    void Drop(glm::vec3 at)
    {
        Ball().SetPosition(at);
        Body().SetVelocity(glm::vec2(0.0f));
    }
    int BoardIndex() const { return main->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    // Counts plays by exact clip name. The list keeps growing until ClearPlayed, so a test that
    // needs a fresh count clears it first.
    static int Played(const std::string& name)
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip == name;
        return count;
    }
};

} // namespace

TEST(MeiroBall, TiltTurnsGravityToAFixedStrength)
{
    struct Case
    {
        glm::vec3 acceleration;
        glm::vec2 gravity;
    };
    // Only x and y matter, and their length is scaled to 6.5: (-0.3, 0.4) has length 0.5, so both
    // are multiplied by 13 to give (-3.9, 5.2). A tilt of 2e-5 already gets full strength, while
    // the ones below 1e-5 give no gravity, which avoids dividing by almost nothing.
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f}},    {{6e-6f, -6e-6f, -1.0f}, {0.0f, 0.0f}},
        {{0.0f, -9e-6f, -1.0f}, {0.0f, 0.0f}},  {{2e-5f, 0.0f, -1.0f}, {6.5f, 0.0f}},
        {{0.0f, -0.02f, -1.0f}, {0.0f, -6.5f}}, {{0.5f, 0.0f, -0.87f}, {6.5f, 0.0f}},
        {{-0.3f, 0.4f, -0.87f}, {-3.9f, 5.2f}}, {{3.0f, 4.0f, 0.0f}, {3.9f, 5.2f}},
    };
    MeiroRun run;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.acceleration.x);
        SCOPED_TRACE(c.acceleration.y);
        engine::Input::InjectAcceleration(c.acceleration);
        run.app.Frame();
        EXPECT_NEAR(engine::Physics2D::Gravity().x, c.gravity.x, 1e-4f);
        EXPECT_NEAR(engine::Physics2D::Gravity().y, c.gravity.y, 1e-4f);
        // The ball keeps the raw tilt in accdir, neither normalised nor scaled.
        EXPECT_EQ(run.ball->accdir, glm::vec2(c.acceleration.x, c.acceleration.y));
    }
}

TEST(MeiroBall, OnlyAWallHitAboveUnitSpeedClicks)
{
    MeiroRun run;
    engine::GameObject& wall = run.Part(0, "Maze/Walls/Row0").GetGameObject();
    engine::GameObject& floor = run.Part(0, "Maze/Floor").GetGameObject();
    struct Case
    {
        engine::GameObject* other;
        glm::vec2 relative;
        int clicks;
    };
    // The speed is the length of the relative velocity and has to exceed 1: (0.6, -0.8) has length
    // 1 and stays silent, 1.001 clicks. The floor stays silent even at speed 5, because what was
    // hit counts as well.
    const Case cases[] = {
        {&wall, {1.0f, 0.0f}, 0},  {&wall, {0.6f, -0.8f}, 0}, {&wall, {0.0f, 1.001f}, 1},
        {&wall, {-3.0f, 4.0f}, 1}, {&floor, {5.0f, 0.0f}, 0},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, otherwise the clicks of earlier cases would be counted again.
        engine::AudioMixer::Shared().ClearPlayed();
        engine::Collision2D collision;
        collision.gameObject = c.other;
        collision.relativeVelocity = c.relative;
        run.ball->OnCollisionEnter2D(collision);
        run.app.Frame();
        EXPECT_EQ(MeiroRun::Played("meiro_click"), c.clicks) << c.relative.x << ", " << c.relative.y;
    }

    // A real throw against the frame clicks once.
    ASSERT_TRUE(run.RunUntilRolling());
    // A level device takes gravity away, so the throw alone drives the ball into the frame and
    // nothing presses it back for a second hit.
    engine::Input::InjectAcceleration(glm::vec3(0.0f, 0.0f, -1.0f));
    engine::AudioMixer::Shared().ClearPlayed();
    run.Body().SetVelocity({-6.0f, 0.0f});
    run.Frames(30);
    EXPECT_EQ(MeiroRun::Played("meiro_click"), 1);
}

TEST(MeiroBall, AppearsAtTheStartHiddenThenGrowsAndRollsOnlyAfterASecondMore)
{
    MeiroRun run;
    engine::CaptureLog log;
    const MeiroBase& board = *run.main->curBase;
    EXPECT_EQ(&board.GetGameObject(), &run.Board(0));
    ASSERT_EQ(run.Scale(), 0.0f);
    EXPECT_EQ(glm::vec2(run.Ball().Position()), board.StartBallPos);
    EXPECT_FALSE(run.ball->GetComponent<engine::CircleCollider2D>()->InWorld()) << "a ball of no size touches nothing";
    // The tilt is in place from the start, so the ball's staying put later on cannot be explained
    // by a lack of gravity.
    engine::Input::InjectAcceleration(glm::vec3(0.7f, 0.7f, 0.0f));

    // Hidden for a second (the load frame counted).
    int frame = 1;
    while (run.Scale() == 0.0f && frame < 120)
    {
        run.app.Frame();
        ++frame;
    }
    EXPECT_EQ(frame, 61);
    float expected = 0.0f;
    std::vector<float> grown;
    while (run.Scale() != 1.0f && grown.size() < 30)
    {
        // Each frame adds a sixth of what is missing, so after n steps the size is 1 - (5/6)^n.
        // Step 8 gives 0.767 and step 9 would give 0.806, which is past 0.8 and becomes exactly 1.
        expected += (1.0f - expected) * DT * 10.0f;
        EXPECT_NEAR(run.Scale(), expected, 1e-4f);
        grown.push_back(run.Scale());
        EXPECT_EQ(MeiroRun::Played("meiro_pop"), 0);
        run.app.Frame();
    }
    EXPECT_EQ(grown.size(), 8u) << "the ninth step passes 0.8 and snaps to full size";
    EXPECT_LT(grown.back(), 0.8f);
    EXPECT_EQ(run.Ball().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(MeiroRun::Played("meiro_pop"), 0);
    // The pop comes one frame after full size is reached, so the count is still 0 just before this
    // frame and 1 after it.
    run.app.Frame();
    EXPECT_EQ(MeiroRun::Played("meiro_pop"), 1) << "when the growing has seen full size";
    EXPECT_TRUE(run.ball->GetComponent<engine::CircleCollider2D>()->InWorld()) << "grown, it takes part again";

    // Still for one more second whatever the tilt.
    const int still = [&]
    {
        int frames = 0;
        // Counts the frames until gravity takes hold and checks on the way that the ball has not
        // left the start.
        while (run.Body().GravityScale() == 0.0f && frames < 120)
        {
            EXPECT_EQ(glm::vec2(run.Ball().Position()), board.StartBallPos);
            run.app.Frame();
            ++frames;
        }
        return frames;
    }();
    EXPECT_EQ(still, 60);
    run.Frames(20);
    EXPECT_GT(run.Ball().Position().x, board.StartBallPos.x + 0.1f) << "rolls with the tilt";
    EXPECT_TRUE(run.ball->rigid->FreezeRotation());
    CardSceneRun::ExpectNoErrors(log);
}

TEST(MeiroBall, AHoleSwallowsTheBallOntoItsCentreAndASecondHoleMeanwhileStartsNothing)
{
    MeiroRun run;
    ASSERT_TRUE(run.RunUntilRolling());
    engine::Input::InjectAcceleration(glm::vec3(0.0f, 0.0f, -1.0f));
    engine::Transform& hole = run.Part(0, "Maze/Holes/Hole0");
    engine::Transform& other = run.Part(0, "Maze/Holes/Hole1");
    const glm::vec3 centre = hole.Position();
    run.Drop(centre + glm::vec3(0.5f, 0.2f, 0.0f));
    // This one frame covers both the contact and the first shrinking step, which is why the loop
    // below expects 0.95 before running another frame.
    run.app.Frame();
    ASSERT_TRUE(run.ball->IsSwallowing());
    EXPECT_EQ(run.Body().GravityScale(), 0.0f);

    // Each frame the ball closes 5 % of the way and loses 5 % of its size.
    float scale = 1.0f;
    int frames = 0;
    glm::vec3 last = run.Ball().Position();
    while (run.Scale() > 0.0f && frames < 100)
    {
        // The size after n steps is 0.95^n: 0.105 after 44 and 0.099 after 45. Falling below 0.1
        // sets it to 0, which ends the loop with 44 sizes seen.
        scale -= scale * DT * 3.0f;
        EXPECT_NEAR(run.Scale(), scale, 1e-4f) << frames;
        const glm::vec3 now = run.Ball().Position();
        // The distance to the centre may never grow, apart from rounding; a pull towards another
        // hole would show here.
        EXPECT_LE(glm::length(now - centre), glm::length(last - centre) + 1e-5f);
        last = now;
        if (frames == 10)
            other.SetPosition(run.Ball().Position()); // a second hole under the shrinking ball
        ++frames;
        run.app.Frame();
    }
    EXPECT_EQ(frames, 44) << "the 45th step falls below 0.1";
    EXPECT_EQ(glm::vec2(run.Ball().Position()), glm::vec2(centre)) << "the first hole keeps the ball";
    EXPECT_EQ(MeiroRun::Played("meiro_fall"), 0);
    // The fall sound and the return to the start come one frame after the size reaches 0.
    run.app.Frame();
    EXPECT_EQ(MeiroRun::Played("meiro_fall"), 1);
    EXPECT_EQ(glm::vec2(run.Ball().Position()), run.main->curBase->StartBallPos) << "back at the start";
    EXPECT_EQ(run.Scale(), 0.0f);
    // Waiting for the next free roll leaves time for a second swallowing, had one been started, to
    // play its own fall sound.
    ASSERT_TRUE(run.RunUntilRolling());
    EXPECT_EQ(MeiroRun::Played("meiro_fall"), 1) << "the second hole started nothing";
    EXPECT_EQ(run.Scale(), 1.0f);
    EXPECT_FALSE(run.ball->IsSwallowing());
}

TEST(MeiroBall, TheGoalClearsTheBoardAndThreeSecondsLaterOnlyTheNextOneComesUp)
{
    MeiroRun run;
    ASSERT_TRUE(run.RunUntilRolling());
    engine::Input::InjectAcceleration(glm::vec3(0.0f, 0.0f, -1.0f));
    engine::AudioMixer::Shared().ClearPlayed();
    const glm::vec3 goal = run.Part(0, "Maze/Goal").Position();
    // Placed 0.4 units beside the goal's centre, so the ball touches it without already sitting on
    // its middle.
    run.Drop(goal + glm::vec3(-0.4f, 0.0f, 0.0f));
    int sinking = 0;
    while (MeiroRun::Played("meiro_fanfare") == 0 && sinking < 100)
    {
        // The goal again, and a hole, while the ball sinks into it.
        if (++sinking == 10)
        {
            run.Drop(goal);
            run.Part(0, "Maze/Holes/Hole0").SetPosition(goal);
        }
        run.app.Frame();
    }
    ASSERT_EQ(run.Scale(), 0.0f);
    EXPECT_EQ(MeiroRun::Played("meiro_fanfare"), 1);
    EXPECT_EQ(MeiroRun::Played("meiro_fall"), 0);
    // A board has a selector of its own, with the maze at index 0 and the clear picture at index
    // 1. It is separate from the main selector, which chooses among the boards.
    const ActiveObjectSelector& parts = *run.Board(0).GetComponent<ActiveObjectSelector>();
    EXPECT_EQ(parts.CurObjIndex(), 1) << "the clear picture";
    const auto& picture = *parts.curObj->GetComponent<SequencialObjectController>();
    EXPECT_TRUE(picture.isPlaying);
    EXPECT_EQ(picture.seqObjName, "clear");

    int frames = 0;
    while (run.BoardIndex() == 0 && frames < 400)
    {
        run.app.Frame();
        ++frames;
    }
    // Counting starts at the fanfare. Three seconds are 180 frames, and the tolerance of one and a
    // half frames accepts 179 to 181.
    EXPECT_NEAR(frames * DT, 3.0f, 1.5f * DT);
    EXPECT_EQ(run.BoardIndex(), 1);
    EXPECT_FALSE(run.Board(0).ActiveSelf());
    EXPECT_TRUE(run.Board(1).ActiveSelf());
    EXPECT_EQ(run.main->curBase.Get(), run.Board(1).GetComponent<MeiroBase>());
    EXPECT_EQ(run.Board(1).GetComponent<ActiveObjectSelector>()->CurObjIndex(), 0) << "its maze";
    EXPECT_EQ(glm::vec2(run.Ball().Position()), run.main->curBase->StartBallPos);
    ASSERT_TRUE(run.RunUntilRolling());
    // 200 frames are longer than the three-second wait, so a second board change set off by the
    // repeated goal contact would have happened by now.
    run.Frames(200);
    EXPECT_EQ(run.BoardIndex(), 1) << "one board a goal";
    EXPECT_EQ(MeiroRun::Played("meiro_fanfare"), 1);
    EXPECT_EQ(MeiroRun::Played("meiro_fall"), 0);
}

TEST(MeiroMain, TheBoardAfterTheLastIsTheFirst)
{
    MeiroRun run;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        // Called directly, without a goal. The selector's index and curBase must agree as soon as
        // the call returns, while the ball is looked at after one more frame.
        run.main->ChangeBase();
        seen.push_back(run.BoardIndex());
        EXPECT_EQ(run.main->curBase.Get(), run.Board(run.BoardIndex()).GetComponent<MeiroBase>());
        run.app.Frame();
        EXPECT_EQ(glm::vec2(run.Ball().Position()), run.main->curBase->StartBallPos);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST(MeiroScene, BoardsHoldTaggedWallsHolesAndAGoal)
{
    MeiroRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    ASSERT_EQ(run.main->GetComponent<ActiveObjectSelector>()->objArray.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        engine::GameObject& board = run.Board(i);
        // The board is switched on for the inspection and then put back as it was, so the boards
        // not in play end up inactive again.
        const bool wasActive = board.ActiveSelf();
        board.SetActive(true);
        int walls = 0;
        int holes = 0;
        int goals = 0;
        for (const engine::Collider2D* collider : board.GetComponentsInChildren<engine::Collider2D>(true))
        {
            const engine::GameObject& object = collider->GetGameObject();
            // Tag and collider kind have to match together: walls are solid so the ball bounces
            // off them, while holes and goals are triggers that it can enter. An object with the
            // right tag but the wrong kind is not counted.
            walls += object.CompareTag("MeiroWall") && !collider->IsTrigger();
            holes += object.CompareTag("MeiroHole") && collider->IsTrigger();
            goals += object.CompareTag("MeiroGoal") && collider->IsTrigger();
        }
        EXPECT_GE(walls, 8) << "a frame of four and the maze's own";
        EXPECT_GE(holes, 2);
        EXPECT_LE(holes, 3);
        EXPECT_EQ(goals, 1);
        board.SetActive(wasActive);
    }
    const engine::Collider2D& ballCollider = *run.ball->GetComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(ballCollider.SharedMaterial());
    // The ball has to rebound a little but lose more than half its speed doing so.
    EXPECT_GT(ballCollider.Bounciness(), 0.0f);
    EXPECT_LT(ballCollider.Bounciness(), 0.5f);
    EXPECT_EQ(run.Body().BodyType(), engine::RigidbodyType2D::Dynamic);
    struct Clip
    {
        std::shared_ptr<engine::AudioClip> clip;
        const char* name;
        float from, to;
    };
    // The bounds are clip lengths in seconds, given as a range so that a small change to a sound
    // does not break the test.
    for (const Clip& c :
         {Clip{run.main->ClearSE, "meiro_fanfare", 1.0f, 1.3f}, Clip{run.ball->CollideSE, "meiro_click", 0.1f, 0.15f},
          Clip{run.ball->MissSE, "meiro_fall", 0.7f, 0.9f}, Clip{run.ball->StartSE, "meiro_pop", 0.14f, 0.2f}})
    {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_EQ(c.clip->name, c.name);
        EXPECT_GE(c.clip->Length(), c.from) << c.name;
        EXPECT_LE(c.clip->Length(), c.to) << c.name;
    }
}

TEST(MeiroScene, TheToolBarHidesTheTitleAndDrawsTheBallAsASilhouette)
{
    MeiroRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    run.Frames(5);
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(title, nullptr);
    const auto& titleRenderer = *title->GetComponent<engine::SpriteRenderer>();
    const auto& ballRenderer = *run.ball->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(titleRenderer.Enabled());
    EXPECT_EQ(ballRenderer.color, engine::Color::White());

    // Both buttons are toggles: the first click hides or blackens, and the second one below
    // restores.
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_FALSE(titleRenderer.Enabled());
    EXPECT_EQ(ballRenderer.color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_TRUE(titleRenderer.Enabled());
    EXPECT_EQ(ballRenderer.color, engine::Color::White());
    // These flags are static and outlive the scene, so they are cleared for the tests that follow.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}

TEST(MeiroScene, LeavingTheCardGivesTheWorldItsDownwardGravityBack)
{
    MeiroRun run;
    engine::Input::InjectAcceleration(glm::vec3(0.6f, 0.3f, -0.7f));
    run.Frames(3);
    // Makes sure the ball really had changed the world's gravity; without this the check after
    // leaving could pass for no reason.
    ASSERT_NEAR(glm::length(engine::Physics2D::Gravity()), 6.5f, 1e-4f);
    ASSERT_TRUE(run.loader.LoadScene("Demo"));
    run.Frames(2);
    EXPECT_EQ(engine::FindObjectOfType<MeiroBall>(), nullptr);
    EXPECT_EQ(engine::Physics2D::Gravity(), glm::vec2(0.0f, -9.81f));
}
