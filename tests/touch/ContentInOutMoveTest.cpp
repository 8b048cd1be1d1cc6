/*
 * Exercises parts that fly in from off screen and out again, with an engine::Application stepped
 * one fixed frame at a time. Part bundles a sprite object with the components that a flight must
 * switch off or leave alone, and its two Expect helpers describe the frozen and the restored
 * condition. Some tests drive the flight through a ContentManager, whose states decide when a part
 * is released; others call the mover directly. Where a start position is predicted, the test seeds
 * engine::Random, makes the draws itself and seeds again, so the order of those draws matters.
 */
#include "touch/content/ContentInOutMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/ui/RectTransform.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/content/ContentInOutMoveDegreeSelect.h"
#include "touch/content/ContentManager.h"
#include "touch/easer/EaserMove.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Has no behaviour of its own; only its enabled flag is of interest, as a sign of whether a flight
// switches other scripts off and on.
class Probe : public engine::Behaviour
{
    ENGINE_TYPE(Probe, engine::Behaviour)
};

ENGINE_DEFINE_TYPE(Probe)
void Probe::Describe(engine::TypeBuilder<Probe>&) {}

// A sprite part with a body, a script that is on and one that was authored off.
struct Part
{
    engine::GameObject* object = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Rigidbody2D* body = nullptr;
    Probe* on = nullptr;
    Probe* off = nullptr;
    ContentInOutMove* move = nullptr;

    // Move must derive from ContentInOutMove, since the result is kept in a base pointer. The
    // object stays inactive while it is put together, so the switched-off script and the movable
    // flag are already in place when activation happens.
    template <typename Move = ContentInOutMove>
    static Part Make(glm::vec3 position, bool movable = true)
    {
        Part part;
        part.object = &engine::GameObject::Create("part");
        part.object->GetTransform().SetPosition(position);
        part.object->SetActive(false);
        part.renderer = &part.object->AddComponent<engine::SpriteRenderer>();
        part.body = &part.object->AddComponent<engine::Rigidbody2D>();
        part.on = &part.object->AddComponent<Probe>();
        part.off = &part.object->AddComponent<Probe>();
        part.off->SetEnabled(false);
        part.move = &part.object->AddComponent<Move>();
        part.move->movable = movable;
        part.object->SetActive(true);
        return part;
    }

    // The renderer and the mover itself must stay enabled: the part has to be visible in flight,
    // and the flight has to keep stepping.
    void ExpectFrozen() const
    {
        EXPECT_FALSE(on->Enabled());
        EXPECT_FALSE(off->Enabled());
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(body->Simulated());
        EXPECT_TRUE(renderer->Enabled());
        EXPECT_TRUE(move->Enabled());
    }

    // The script authored off must still be off. Restoring means going back to the earlier flags,
    // not enabling everything.
    void ExpectRestored() const
    {
        EXPECT_TRUE(on->Enabled());
        EXPECT_FALSE(off->Enabled());
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_TRUE(body->Simulated());
    }

    glm::vec3 Position() const { return object->GetTransform().Position(); }
};

// The expected positions below are worked out from this same step length, so it must match what
// the application is given.
constexpr float FRAME = 1.0f / 60.0f;

} // namespace

TEST(ContentInOutMove, FliesInFromASeededPointOffScreenFrozenUntilInEnds)
{
    engine::Application app(TweenSettings(FRAME));
    ContentManager& manager = engine::GameObject::Create("ContentManager").AddComponent<ContentManager>();
    const glm::vec3 home(3, 4, 0);
    Part part = Part::Make(home);
    engine::Random::Seed(42);
    // These two draws mirror the mover's own, in the same order and with the same ranges; swapping
    // them would predict a different start. The second Seed call rewinds the generator so the
    // mover gets the same values.
    const float turn = engine::Random::Range(-0.5f, 0.5f);
    const float factor = engine::Random::Range(0.8f, 1.1f);
    engine::Random::Seed(42);
    manager.PlayIn();
    app.Frame();
    // The angle is drawn first, the distance factor second; the flight took one step already.
    const float angle = std::atan2(4.0f, 3.0f) + turn;
    // The start lies on a circle around the origin in roughly the direction of home. For home (3,
    // 4) that is about 0.93 radians, turned by up to 0.5 either way, at a distance between 24 and
    // 33.
    const glm::vec3 start(std::cos(angle) * 30 * factor, std::sin(angle) * 30 * factor, 0);
    // A step covers 3 * 1/60 of the remaining way, so the first frame closes 5 percent of the gap.
    const glm::vec3 firstStep = (home - start) * 3.0f * FRAME;
    ExpectNear(part.Position(), start + firstStep, 1e-3f);
    EXPECT_GT(glm::length(start), 24.0f - 1e-3f);
    part.ExpectFrozen();

    int frames = 1;
    // The frame cap turns a flight that never finishes into a failed expectation instead of a
    // hanging test.
    while (part.move->IsPlaying() && frames < 5000)
    {
        app.Frame();
        ++frames;
        EXPECT_TRUE(part.body->IsKinematic());
    }
    EXPECT_FALSE(part.move->IsPlaying());
    // Compared exactly, without a tolerance: the flight must finish on the authored position
    // itself.
    EXPECT_EQ(part.Position(), home);
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::In);
    part.ExpectFrozen();
    // In ends one frame after the last part has landed.
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::Play);
    part.ExpectRestored();

    manager.PlayOut();
    app.Frame();
    part.ExpectFrozen();
    // The counter carries on from the flight in, so 10000 limits both flights together.
    while (part.move->IsPlaying() && frames < 10000)
    {
        app.Frame();
        ++frames;
    }
    app.RunFrames(2);
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::None);
    EXPECT_GT(glm::length(part.Position()), 24.0f);
    part.ExpectFrozen(); // after leaving, nothing comes back on
}

TEST(ContentInOutMove, FlyingOutDuringTheFlightInRestoresThenLeavesFromWhereThePartIs)
{
    engine::Application app(TweenSettings(FRAME));
    ContentManager& manager = engine::GameObject::Create("ContentManager").AddComponent<ContentManager>();
    Part part = Part::Make({3, 4, 0});
    manager.PlayIn();
    app.RunFrames(5);
    // The rest only makes sense while the part is still under way, hence an assertion that ends
    // the test.
    ASSERT_TRUE(part.move->IsPlaying());
    const glm::vec3 midway = part.Position();
    manager.PlayOut();
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::Out);
    EXPECT_EQ(part.move->currentPlayType, ContentInOutMove::PlayType::Out);
    // One step from where it was, with the velocity it had, not a jump back home first.
    EXPECT_LT(glm::length(part.Position() - midway), 2.0f);
    part.ExpectFrozen();
}

TEST(ContentInOutMove, AnImmovablePartEndsAtOnceButIsStillSwitchedOffDuringIn)
{
    engine::Application app(TweenSettings(FRAME));
    ContentManager& manager = engine::GameObject::Create("ContentManager").AddComponent<ContentManager>();
    // The second argument clears movable, so there is no flight for the manager to wait for.
    Part part = Part::Make({1, 2, 0}, false);
    manager.PlayIn();
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::In);
    // Even without a flight the part goes through one frame of In, and it must not run scripts or
    // physics during that frame.
    part.ExpectFrozen();
    ExpectNear(part.Position(), {1, 2, 0});
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::Play);
    part.ExpectRestored();
}

TEST(ContentInOutMove, DisableOnCreateSwitchesOffUnlessTheSceneIsPlaying)
{
    engine::Application app(TweenSettings(FRAME));
    engine::GameObject& object = engine::GameObject::Create("part");
    object.SetActive(false);
    auto& probe = object.AddComponent<Probe>();
    // The flag is set while the object is inactive because it is consulted on activation; no frame
    // is run before the check.
    object.AddComponent<ContentInOutMove>().disableOnCreate = true;
    object.SetActive(true); // no manager at all counts as not playing
    EXPECT_FALSE(probe.Enabled());
}

TEST(ContentInOutMove, FlyingOutStopsARunningTween)
{
    engine::Application app(TweenSettings(FRAME));
    Part part = Part::Make({1, 0, 0});
    auto& tween = part.object->AddComponent<EaserMove>();
    app.Frame();
    tween.EaseMove(glm::vec3(5, 0, 0), 10.0f);
    ASSERT_TRUE(tween.isMoving);
    // Called on the mover without any manager. The tween must be stopped inside this call, since
    // two movers writing the same position would work against each other.
    part.move->PlayOut();
    EXPECT_FALSE(tween.isMoving);
    EXPECT_TRUE(part.move->IsPlaying());
}

TEST(ContentInOutMove, ACanvasItemStartsFromBeyondItsSizeAroundItsShiftedAnchor)
{
    engine::Application app(TweenSettings(FRAME));
    engine::GameObject& object = engine::GameObject::Create("icon");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {300, 400};
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};
    rect.anchoredPosition = {0, 0};
    rect.Apply();
    auto& move = object.AddComponent<ContentInOutMove>();
    engine::Random::Seed(3);
    // The anchored position is (0, 0), whose atan2 is 0, so the drawn turn alone is the angle of
    // the start.
    const float turn = engine::Random::Range(-0.5f, 0.5f);
    const float factor = engine::Random::Range(0.8f, 1.1f);
    engine::Random::Seed(3);
    move.PlayIn();
    const float radius = 2500.0f;
    // The anchor (1, 1) lies (0.5, 0.5) from the canvas centre, which gives 2500 * 0.5 * -0.2 =
    // -250 on each axis.
    const glm::vec2 shift = radius * glm::vec2(0.5f, 0.5f) * -0.2f;
    const glm::vec3 expected(std::cos(turn) * radius * factor + shift.x, std::sin(turn) * radius * factor + shift.y, 0);
    // No frame has run, so this is the start itself, without a first step added.
    ExpectNear(rect.AnchoredPosition3D(), expected, 1e-2f);
    // The goal stays the authored anchored position; the shift applies to the start only.
    EXPECT_EQ(move.goal, glm::vec3(0));
}

TEST(ContentInOutMoveDegreeSelect, ComesFromTheAuthoredDirectionsAndWarnsOnAReversedRange)
{
    struct Case
    {
        float min;
        float max;
        // With a reversed range the minimum is used: 120 to 60 comes from 120 degrees.
        float expectedDegree;
        bool warns;
    };
    for (const Case& c : {Case{90, 90, 90, false}, Case{120, 60, 120, true}, Case{-30, -30, -30, false}})
    {
        SCOPED_TRACE(c.min);
        engine::Application app(TweenSettings(FRAME));
        // Home (7, 7) lies at 45 degrees, which none of the cases expects, so a direction taken
        // from home would show up.
        Part part = Part::Make<ContentInOutMoveDegreeSelect>({7, 7, 0});
        auto& select = static_cast<ContentInOutMoveDegreeSelect&>(*part.move);
        select.SetDegree(c.min, c.max);
        for (int flight = 0; flight < 3; ++flight)
        {
            // A fresh log for each flight proves that the warning comes on every PlayIn, not just
            // the first.
            engine::CaptureLog log;
            select.PlayIn();
            EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "minDegree>=maxDegree"), c.warns);
            const glm::vec3 start = part.Position();
            const float distance = glm::length(start);
            // The distance is still random: 25 times 0.8 to 1.1, that is 20 to 27.5. Only the
            // angle is fixed here.
            EXPECT_GE(distance, 25 * 0.8f - 1e-3f);
            EXPECT_LE(distance, 25 * 1.1f + 1e-3f);
            // The factor converts degrees to radians.
            EXPECT_NEAR(std::atan2(start.y, start.x), c.expectedDegree * 0.017453292f, 1e-4f);
        }
    }
}
