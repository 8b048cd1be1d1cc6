/*
 * Follows a throw from the release that starts it to the landing that ends it. A release counts
 * only above a certain upward speed and with no other part held; the cat then spins until it is
 * caught upright or has been up for three seconds, drops in LANDING and goes back to NORMAL. The
 * whole cat is flown in its scene, and a lone torso is flown one step per frame so that its angles
 * can be predicted exactly.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "tests/cards/Neko/NekoRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using State = NekoBody::NekoState;

namespace
{
// Passed as the frame length in the lone torso's test, so that each Frame call makes one physics
// step and can be checked by itself.
constexpr float STEP = 0.02f;
constexpr float CEILING = 4500.0f; // degrees a second: a quarter turn in one step

// Tilt away from upright, from 0 to 180, whatever the number of full turns: 370 and 350 both give
// 10, and 190 gives 170. It is needed because the body's rotation keeps adding up as it spins.
float Upright(float degrees)
{
    return std::abs(std::remainder(degrees, 360.0f));
}
} // namespace

TEST(NekoBody, OnlyAFastUpwardReleaseWithNoOtherPartHeldThrowsTheCat)
{
    NekoRun run;
    NekoParts& torso = *run.cat->curPart;
    struct Case
    {
        glm::vec2 velocity;
        bool otherHeld;
        bool thrown;
    };
    // The upward speed has to be above 30: exactly 30 is refused and 30.01 accepted, while
    // sideways speed does not help. The thrown case must stay last, because the loop breaks there
    // with the cat in the air.
    const Case cases[] = {
        {{0.0f, 40.0f}, true, false},   {{0.0f, 30.0f}, false, false},  {{5.0f, 29.0f}, false, false},
        {{0.0f, -50.0f}, false, false}, {{-3.0f, 30.01f}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.velocity.y << (c.otherHeld ? " held" : ""));
        const glm::vec3 leg = run.At("NekoLegBL");
        if (c.otherHeld)
            run.Touch(2, engine::TouchAction::Down, leg);
        // Makes sure the second finger really took hold of the leg; otherwise the first case would
        // test an ordinary release.
        ASSERT_EQ(NekoRun::Part("NekoLegBL")->IsGrabbed(), c.otherHeld);
        engine::CaptureLog log;
        // Set right before the release with no frame between, so neither spring nor gravity can
        // shift a speed that lies this close to the limit.
        run.Torso().SetVelocity(c.velocity);
        run.Release(torso);
        EXPECT_EQ(run.cat->state, c.thrown ? State::THROWN : State::NORMAL);
        // The entry appears for slow releases too and is missing only when another part is held,
        // so it tells a refusal for speed from a refusal for a held part.
        EXPECT_EQ(log.Contains("Thrown:"), !c.otherHeld);
        if (c.thrown)
        {
            EXPECT_FALSE(run.cat->isFalling);
            EXPECT_EQ(NekoRun::On(run.cat->handle), "drum_roll");
            break;
        }
        EXPECT_FALSE(run.cat->handle);
        // The torso is stilled before the leg is let go, so the speed of this case carries neither
        // into that release nor into the next case.
        run.Torso().SetVelocity(glm::vec2(0.0f));
        if (c.otherHeld)
            run.Touch(2, engine::TouchAction::Up, leg);
        EXPECT_EQ(run.cat->state, State::NORMAL);
        run.app.RunFrames(30);
    }
}

TEST(NekoBody, AThrownCatSpinsAtTheSolversCeilingRightsItselfAndLandsOnItsFeet)
{
    NekoRun run;
    engine::Rigidbody2D& torso = run.Torso();
    const float rest = run.cat->curPart->defPos.y;
    // All the parts get the same velocity, so limbs left at rest do not hold the torso back at the
    // start.
    run.Fling({2.0f, 36.0f});
    run.Release(*run.cat->curPart);
    ASSERT_EQ(run.cat->state, State::THROWN);
    float air = 0.0f;
    bool wasFalling = false;
    // The limit of 5 s ends the loop for a cat that never lands, and the assertion after it then
    // reports the state.
    while (run.cat->state == State::THROWN && air < 5.0f)
    {
        run.app.Frame();
        air += 1.0f / 60.0f;
        // The step that ends the throw also stops the spin, so the checks below hold only while
        // the state is still THROWN.
        if (run.cat->state != State::THROWN)
            break;
        EXPECT_NEAR(torso.AngularVelocity(), CEILING, 0.5f) << "asked for 10000 more each step";
        if (run.cat->isFalling && !wasFalling)
        {
            EXPECT_LT(torso.Velocity().y, 0.0f) << "falling once it no longer rises";
            EXPECT_GT(torso.Position().y, rest + 3.0f) << "high in the air";
        }
        wasFalling = run.cat->isFalling;
    }
    ASSERT_EQ(run.cat->state, State::LANDING);
    EXPECT_TRUE(wasFalling);
    EXPECT_TRUE(Upright(torso.Rotation()) < 30.0f || run.cat->elapsedTime < STEP * 1.5f);
    EXPECT_TRUE(Upright(torso.Rotation()) < 30.0f || air > 3.0f) << "upright, or three seconds up";
    EXPECT_LT(std::abs(torso.AngularVelocity()), CEILING / 2) << "the spin stopped, only the limbs still swing";
    EXPECT_EQ(NekoRun::On(run.cat->handle), "dora") << "the gong replaces the drum roll";

    for (int frame = 0; frame < 600 && run.cat->state == State::LANDING; ++frame)
        run.app.Frame();
    ASSERT_EQ(run.cat->state, State::NORMAL);
    EXPECT_LT(torso.Position().y, rest);
    // Landing leaves the springs at 10, a tenth of the 100 they had after loading. The way home is
    // therefore slow, and the 240 frames below give it about four seconds.
    for (const auto& part : run.cat->partsList)
        EXPECT_EQ(part->vyxps->snapForce, 10.0f) << part->GetGameObject().Name();
    run.app.RunFrames(240);
    EXPECT_LT(glm::distance(torso.Position(), glm::vec2(0.0f, rest)), 1.5f) << "back on its cushion";
}

TEST(NekoBody, ThrowingAnAngryCatEndsTheAngerAndTheDrumRollReplacesTheHiss)
{
    NekoRun run;
    // Called directly, with no finger on the tail, so no other part counts as held and the release
    // can throw.
    run.cat->TouchTail(true);
    ASSERT_EQ(run.cat->state, State::ANGRY);
    const int channel = run.cat->handle->Id;
    run.Torso().SetVelocity({0.0f, 40.0f});
    run.Release(*run.cat->curPart);
    EXPECT_EQ(run.cat->state, State::THROWN);
    EXPECT_EQ(run.Look(), NekoBody::BODY_NORMAL);
    EXPECT_EQ(run.Face(), "Normal");
    for (const auto& part : run.cat->partsList)
        EXPECT_FALSE(part->isAngry);
    // The same channel Id shows that the drum roll took over the hiss's channel and that the two
    // do not sound together.
    EXPECT_EQ(run.cat->handle->Id, channel);
    EXPECT_EQ(NekoRun::On(run.cat->handle), "drum_roll");
    run.cat->TouchTail(false);
    EXPECT_EQ(run.cat->state, State::THROWN) << "letting the tail go changes nothing now";
}

TEST(NekoParts, WhileLandingOnlyTheFeetArePulledHome)
{
    NekoRun run;
    struct Case
    {
        const char* part;
        glm::vec2 offset;
        glm::vec2 velocity;
        glm::vec2 expected;
    };
    // A foot keeps 95% of its velocity and gets a pull of 50 towards home, the same at a distance
    // of 3 as at 4. The first case gives 1.9 - 50 = -48.1 and the second -0.95 + 50 = 49.05. The
    // head, which is no foot, keeps its 2.
    const Case cases[] = {
        {"NekoLegFL", {3.0f, 0.0f}, {2.0f, 0.0f}, {2.0f * 0.95f - 50.0f, 0.0f}},
        {"NekoLegBR", {0.0f, -4.0f}, {0.0f, -1.0f}, {0.0f, -0.95f + 50.0f}},
        {"NekoHead", {3.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part);
        NekoParts& part = *NekoRun::Part(c.part);
        part.rBody->SetPosition(part.defPos + c.offset);
        part.rBody->SetVelocity(c.velocity);
        part.ForceDefPos();
        EXPECT_LT(glm::distance(part.rBody->Velocity(), c.expected), 1e-3f);
    }
}

// A torso alone, with neither joints nor floor: each step turns it exactly a quarter turn, so the throw's angle
// decides whether it is ever caught upright.
TEST(NekoBody, ALoneTorsoTurnsAQuarterTurnAStepAndIsCaughtUprightOnlyFromAnAngleNearOne)
{
    struct Case
    {
        float angle;
        bool upright;
    };
    // Quarter turns from 10 give 100, 190, 280 and 370, and the last is a tilt of 10, under the
    // limit of 30. From -25 the tilt comes back to 25. From 45 or 135 it is only ever 45 or 135,
    // so only the time limit can end the throw.
    for (const Case& c : {Case{10.0f, true}, Case{-25.0f, true}, Case{45.0f, false}, Case{135.0f, false}})
    {
        SCOPED_TRACE(c.angle);
        engine::Application app;
        engine::GameObject& object = engine::GameObject::Create("Torso");
        object.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        object.GetTransform().SetEulerAngles({0.0f, 0.0f, c.angle});
        object.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 1.5f});
        engine::Rigidbody2D& body = object.AddComponent<engine::Rigidbody2D>();
        NekoParts& part = object.AddComponent<NekoParts>();
        NekoBody& cat = object.AddComponent<NekoBody>();
        app.Frame(STEP);
        ASSERT_EQ(cat.partsList.size(), 1u);
        // Just above the limit of 30, and CheckThrown is called directly, so no touch has to be
        // played.
        body.SetVelocity({0.0f, 31.0f});
        cat.CheckThrown();
        ASSERT_EQ(cat.state, State::THROWN);
        int steps = 0;
        float rotation = body.Rotation();
        while (cat.state == State::THROWN && steps < 400)
        {
            app.Frame(STEP);
            ++steps;
            if (cat.state != State::THROWN)
                break;
            EXPECT_NEAR(body.Rotation() - rotation, 90.0f, 1e-2f) << "step " << steps;
            EXPECT_NEAR(body.AngularVelocity(), CEILING, 0.5f);
            rotation = body.Rotation();
        }
        ASSERT_EQ(cat.state, State::LANDING);
        // The variable still holds the angle of the last thrown step, so equality means that the
        // spin was stopped before the landing step could turn the body.
        EXPECT_EQ(body.Rotation(), rotation) << "no turn in the landing step";
        if (c.upright)
        {
            EXPECT_LT(Upright(rotation), 30.0f);
            EXPECT_LT(steps * STEP, 3.0f);
        }
        else
        {
            EXPECT_GE(Upright(rotation), 30.0f);
            // Three seconds are 150 steps of 0.02 s; the tolerance lets the count be one step off.
            EXPECT_NEAR(steps * STEP, 3.0f, 1.5f * STEP) << "by the three-second rule";
        }
        for (int i = 0; i < 300 && cat.state == State::LANDING; ++i)
            app.Frame(STEP);
        EXPECT_EQ(cat.state, State::NORMAL) << "once it falls below where it was thrown from";
        EXPECT_LT(body.Position().y, part.defPos.y);
        // At most 9.81 × 0.02, about 0.196: the grip sets the velocity to zero and one step of
        // gravity may follow it.
        EXPECT_LT(glm::length(body.Velocity()), 9.81f * STEP + 1e-4f) << "gripped: only that step's gravity on it";
    }
}
