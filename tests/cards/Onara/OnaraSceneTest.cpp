/*
 * Plays the Onara card's scene frame by frame and checks how a tap, the walls, the ceiling and a
 * fall treat the mascot, and how potatoes appear, drop, are caught and vanish. A run struct loads
 * the scene, waits until play begins and parks the mascot without gravity, so the tests start from
 * rest. They then inject touches or set position and velocity directly, advance frames and read
 * back the body, score, potato list and sound count. Sixty frames make one second, so frame counts
 * stand for durations.
 */
#include "cards/Onara/OnaraImo.h"
#include "cards/Onara/OnaraImoEmitter.h"
#include "cards/Onara/OnaraMain.h"
#include "cards/Onara/OnaraMofli.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/emit/ObjectsAreaEmitter.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// With y = 0 at the middle of the picture, the upper edge lies at 384 / 50 = 7.68 units; the bar
// takes 76 / 50 = 1.52 of that, which leaves 6.16.
constexpr float TOOL_BAR_BOTTOM = 6.16f; // the bar's 76 px at the top of a 768 px screen, 50 px a unit

// The card's scene played until its parts have flown in, the mascot held still in mid-air unless a test lets
// it fall.
struct OnaraRun : CardSceneRun
{
    OnaraMain* main = nullptr;
    OnaraMofli* mofli = nullptr;
    engine::Rigidbody2D* body = nullptr;

    OnaraRun()
    {
        EXPECT_TRUE(loader.LoadScene("Onara"));
        EXPECT_TRUE(RunUntilPlaying());
        app.Frame();
        main = engine::FindObjectOfType<OnaraMain>();
        mofli = engine::FindObjectOfType<OnaraMofli>();
        body = mofli ? mofli->GetComponent<engine::Rigidbody2D>() : nullptr;
        Hold({0.0f, 1.0f});
    }
    // Puts the mascot at rest at a point with gravity and drag off.
    void Hold(glm::vec2 at)
    {
        // Gravity and drag stay off after this call, so a velocity set later stays constant until
        // something is hit, and a test that wants a fall must set the gravity scale again. The old
        // velocity is cleared before the closing frame, which would otherwise carry the mascot
        // away from the requested point.
        body->SetGravityScale(0.0f);
        body->SetDrag(0.0f);
        body->SetVelocity({0.0f, 0.0f});
        mofli->GetTransform().SetPosition({at.x, at.y, 0.0f});
        app.Frame();
    }
    glm::vec3 MofliPosition() const { return mofli->GetTransform().Position(); }
    static std::size_t OneShots()
    {
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
    static std::size_t LivePotatoes() { return engine::FindObjectsOfType<OnaraImo>().size(); }
    const std::string& Pose() const { return mofli->soc->seqObjName; }
};

void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

// The kick has a fixed strength of 15. For a touch at (0.3, -1) the angle is atan(0.3 / 1) =
// 16.699 degrees and the impulse (-15 sin, 15 cos) is (-4.310, 14.367). Larger angles are cut to
// 30 degrees, which gives 7.5 and 12.990. A finger above the mascot still kicks it upwards, and
// the sign of its small x offset picks the side.
TEST(OnaraMofli, ATapKicksUpwardsAwayFromTheFingerAtMostThirtyDegreesFromTheVertical)
{
    struct Case
    {
        glm::vec2 touch; // from the mascot
        float degrees;
        glm::vec2 impulse;
    };
    for (const Case& c :
         {Case{{0.0f, -1.0f}, 0.0f, {0.0f, 15.0f}}, Case{{1.0f, 0.0f}, 30.0f, {-7.5f, 12.990f}},
          Case{{-1.0f, 0.0f}, -30.0f, {7.5f, 12.990f}}, Case{{0.3f, -1.0f}, 16.699f, {-4.310f, 14.367f}},
          Case{{0.01f, 1.0f}, 30.0f, {-7.5f, 12.990f}}, Case{{-0.01f, 1.0f}, -30.0f, {7.5f, 12.990f}}})
    {
        SCOPED_TRACE(c.degrees);
        const float degrees = OnaraMofli::KickAngle({2.0f, 3.0f}, glm::vec2(2.0f, 3.0f) + c.touch);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        const glm::vec2 impulse = OnaraMofli::KickImpulse(degrees);
        EXPECT_NEAR(impulse.x, c.impulse.x, 1e-3f);
        EXPECT_NEAR(impulse.y, c.impulse.y, 1e-3f);
    }
}

TEST(OnaraScene, ATapOnTheMascotKicksItWithAPuffAndAFartSound)
{
    OnaraRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.mofli, nullptr);
    // An impulse changes the velocity by impulse / mass, so the expected speeds below are divided
    // by this mass, which must not be zero.
    const float mass = run.body->Mass();
    ASSERT_GT(mass, 0.0f);

    const std::size_t sounding = OnaraRun::OneShots();
    run.Touch(1, engine::TouchAction::Down, run.MofliPosition() + glm::vec3(0.0f, -0.6f, 0.0f));
    EXPECT_NEAR(run.body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(run.body->Velocity().y, 15.0f / mass, 1e-3f) << "straight up, an instant change of momentum";
    EXPECT_EQ(OnaraRun::OneShots(), sounding + 1);
    EXPECT_EQ(run.Pose(), "emit");
    engine::GameObject* puff = engine::FindGameObject("Onara_Puff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_NEAR(puff->GetTransform().Position().y, run.MofliPosition().y - 1.35f, 0.05f) << "at the emit point";
    run.Touch(1, engine::TouchAction::Up, run.MofliPosition());

    // Clears the first kick's velocity; otherwise the second impulse would add to it and the
    // speeds below would not match.
    run.Hold({0.0f, 1.0f});
    run.Touch(2, engine::TouchAction::Down, run.MofliPosition() + glm::vec3(0.8f, 0.0f, 0.0f));
    EXPECT_NEAR(run.body->Velocity().x, -7.5f / mass, 1e-3f) << "level and to the right: up and to the left";
    EXPECT_NEAR(run.body->Velocity().y, 12.990f / mass, 1e-3f);
    run.Touch(2, engine::TouchAction::Up, run.MofliPosition());

    run.app.RunFrames(60);
    EXPECT_EQ(run.Pose(), "normal") << "the emit pose plays out";
    EXPECT_EQ(engine::FindGameObject("Onara_Puff(Clone)"), nullptr) << "the puffs remove themselves";
    ExpectNoErrors(log);
}

// Both halves give the mascot enough speed to pass the obstacle if it were not there: in 30 frames
// it would get from x = 7.5 to 10.5, and from y = 4 to 7. Since Hold switched gravity and drag
// off, the speed that the obstacle leaves alone must come through unchanged.
TEST(OnaraScene, TheWallReversesOnlyTheSideSpeedAndTheCeilingStopsOnlyTheUpwardSpeed)
{
    OnaraRun run;
    run.Hold({7.5f, 1.0f});
    run.body->SetVelocity({6.0f, 0.5f});
    run.app.RunFrames(30);
    EXPECT_LT(run.body->Velocity().x, 0.0f) << "bounced off the right wall";
    EXPECT_NEAR(run.body->Velocity().x, -6.0f, 1e-3f);
    EXPECT_NEAR(run.body->Velocity().y, 0.5f, 1e-3f);
    EXPECT_LT(run.MofliPosition().x, 9.4f);

    run.Hold({0.0f, 4.0f});
    run.body->SetVelocity({1.0f, 6.0f});
    run.app.RunFrames(30);
    EXPECT_NEAR(run.body->Velocity().y, 0.0f, 1e-3f) << "stopped under the ceiling";
    EXPECT_NEAR(run.body->Velocity().x, 1.0f, 1e-3f);
    EXPECT_LT(run.MofliPosition().y + run.mofli->GetComponent<engine::CircleCollider2D>()->Radius(), TOOL_BAR_BOTTOM)
        << "stopped before it reaches under the tool bar";
    EXPECT_TRUE(run.main->isPlaying);
}

// The time since the end decides whether a tap restarts the game. The first tap comes after 10 +
// 15 frames, under half a second, and is ignored; 40 more frames take the total past 60, and the
// next press counts. The score of 4 survives the early tap and is cleared by the restart.
TEST(OnaraScene, TheFallEndsTheGameAndOnlyATapAfterASecondStartsANewOne)
{
    OnaraRun run;
    engine::CaptureLog log;
    run.main->score = 4;
    run.Hold({-3.0f, -3.0f});
    // Hold left the gravity scale at 0. The loop stops in the frame that ends the game, so the
    // checks see the state as the end left it.
    run.body->SetGravityScale(1.0f);
    const std::size_t sounding = OnaraRun::OneShots();
    for (int i = 0; i < 120 && run.main->isPlaying; ++i)
        run.app.Frame();
    ASSERT_FALSE(run.main->isPlaying);
    EXPECT_FALSE(run.mofli->isActive);
    EXPECT_EQ(run.Pose(), "fail");
    EXPECT_GE(OnaraRun::OneShots(), sounding + 1) << "the end of the game sounds";
    EXPECT_FLOAT_EQ(run.body->GravityScale(), 0.0f);
    EXPECT_NEAR(run.mofli->GetTransform().LocalScale().x, 1.1f, 1e-4f);
    const glm::vec3 landed = run.MofliPosition();
    run.app.RunFrames(10);
    EXPECT_NEAR(run.MofliPosition().y, landed.y, 1e-3f) << "frozen where it landed";

    run.app.RunFrames(15); // about 0.45 s since the end
    run.Tap(run.MofliPosition());
    EXPECT_FALSE(run.main->isPlaying) << "too soon";
    EXPECT_EQ(run.main->score, 4);

    run.app.RunFrames(40);
    const std::size_t potatoes = OnaraRun::LivePotatoes();
    run.Touch(1, engine::TouchAction::Down, run.MofliPosition());
    EXPECT_TRUE(run.main->isPlaying);
    EXPECT_EQ(run.main->score, 0);
    EXPECT_EQ(run.main->scoreText->text, "0");
    EXPECT_TRUE(run.main->imoList.empty());
    run.Touch(1, engine::TouchAction::Up, run.MofliPosition());
    EXPECT_LE(OnaraRun::LivePotatoes(), potatoes) << "every potato went at once";
    EXPECT_TRUE(run.mofli->isActive);
    EXPECT_EQ(run.Pose(), "normal");
    EXPECT_NEAR(run.MofliPosition().x, run.mofli->defPos.x, 0.3f) << "back at its start";
    EXPECT_FLOAT_EQ(run.body->GravityScale(), 1.0f);
    EXPECT_NEAR(run.mofli->GetTransform().LocalScale().x, 1.1f, 1e-4f) << "nothing sets the scale back";
    ExpectNoErrors(log);
}

// The mascot waits at the lower left, since a potato that it touches is caught and leaves the
// list. The timer is not reset while three are live, so it is already past the interval when one
// is removed, and the next frame makes a new potato. That resets the timer, hence the value below
// 0.1.
TEST(OnaraScene, NeverMoreThanThreePotatoesAndAGoneOneIsReplacedAtOnce)
{
    OnaraRun run;
    ASSERT_EQ(run.main->imoMaxNum, 3);
    run.Hold({-8.0f, -4.0f});
    std::size_t most = 0;
    for (int i = 0; i < 600; ++i)
    {
        run.app.Frame();
        most = std::max(most, OnaraRun::LivePotatoes());
    }
    EXPECT_EQ(most, 3u);
    ASSERT_EQ(run.main->imoList.size(), 3u);
    EXPECT_GT(run.main->elapsedTime, run.main->imoInterval) << "the time keeps growing while three are live";
    run.main->RemoveImo(run.main->imoList.front().Get());
    run.app.Frame();
    EXPECT_EQ(run.main->imoList.size(), 3u) << "replaced in the next frame";
    EXPECT_LT(run.main->elapsedTime, 0.1f);
}

TEST(OnaraScene, APotatoFallsTurningAndIsCaughtOnlyWhileTheGameRuns)
{
    OnaraRun run;
    engine::CaptureLog log;
    run.Hold({-8.0f, -4.0f});
    for (int i = 0; i < 200 && run.main->imoList.empty(); ++i)
        run.app.Frame();
    ASSERT_FALSE(run.main->imoList.empty());
    run.app.Frame(); // its first frame takes its turn and spin
    OnaraImo* imo = run.main->imoList.front().Get();
    EXPECT_LE(std::abs(imo->rotateSpeed), 300.0f);
    const glm::vec3 start = imo->GetTransform().Position();
    EXPECT_LT(imo->GetComponent<engine::Renderer>()->GetBounds().Max().y, TOOL_BAR_BOTTOM) << "appears below the bar";
    const float turn = imo->GetTransform().EulerAngles().z;
    run.app.RunFrames(30);
    EXPECT_NEAR(imo->GetTransform().Position().y, start.y - 0.5f, 0.02f) << "one unit a second";
    // Euler angles wrap at a full turn, so the difference is folded into -180 to 180. A potato at
    // 350 degrees spinning at 100 a second gains 50 and reads 40; 40 - 350 - 50 is -360, which
    // remainder turns into 0.
    const float turned = std::remainder(imo->GetTransform().EulerAngles().z - turn - imo->rotateSpeed * 0.5f, 360.0f);
    EXPECT_NEAR(turned, 0.0f, 0.5f);

    const std::size_t sounding = OnaraRun::OneShots();
    run.Hold({0.0f, 0.0f});
    imo->GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
    run.app.RunFrames(2);
    EXPECT_EQ(run.main->score, 1);
    EXPECT_EQ(run.main->scoreText->text, "1");
    EXPECT_EQ(OnaraRun::OneShots(), sounding + 1) << "the catch sounds";
    for (const auto& listed : run.main->imoList)
        EXPECT_NE(listed.Get(), imo);

    run.main->Finish();
    for (int i = 0; i < 200 && run.main->imoList.empty(); ++i)
        run.app.Frame();
    // A potato that turns up after the end is put right on the mascot to provoke a catch. If none
    // does, the score must still be 1.
    if (!run.main->imoList.empty())
    {
        run.main->imoList.front()->GetTransform().SetPosition(run.MofliPosition());
        run.app.RunFrames(2);
    }
    EXPECT_EQ(run.main->score, 1) << "no catch after the end";
    ExpectNoErrors(log);
}

TEST(OnaraScene, APotatoThatLeavesThePictureIsRemoved)
{
    OnaraRun run;
    run.Hold({-8.0f, -4.0f});
    for (int i = 0; i < 200 && run.main->imoList.empty(); ++i)
        run.app.Frame();
    ASSERT_FALSE(run.main->imoList.empty());
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
    engine::Ref<OnaraImo> imo = run.main->imoList.front();
    imo->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    run.app.Frame();
    // The frame before this one had the potato inside the picture; y = -12 is well beneath the
    // lower edge at -7.68, so it goes from seen to unseen.
    imo->GetTransform().SetPosition({3.0f, -12.0f, 0.0f});
    run.app.RunFrames(2);
    EXPECT_FALSE(imo) << "gone once no camera sees it";
    EXPECT_EQ(run.main->score, 0);
}
