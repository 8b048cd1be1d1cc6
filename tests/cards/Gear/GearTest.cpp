/*
 * Checks the gear card from its geometry up to whole drops in the loaded scene. A generator offers
 * a gear through a manager that owns two forms of it: the primitive gear, which is taken and flies
 * back, and the normal gear, which lies or turns on the board. Letting go decides the outcome: the
 * gear meshes and turns, stays where it lies, or goes back and is destroyed. GearRun supplies
 * gears of a chosen size, drops them at exact points and reads turns, links and played clips. Clip
 * counts need the number of clips played noted before the drop.
 */
#include "cards/Gear/Circle.h"
#include "cards/Gear/GearGear.h"
#include "cards/Gear/GearGearGenerator.h"
#include "cards/Gear/GearGearManager.h"
#include "cards/Gear/GearMain.h"
#include "cards/Gear/GearMofliGear.h"
#include "cards/Gear/GearNormalGear.h"
#include "cards/Gear/GearPrimitiveGear.h"
#include "cards/Gear/GearStartGear.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMoveOnUpdate.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Size = GearGear::GearSizeType;

// Holds plain pointers into the loaded scene. They are looked up once and serve for as long as the
// fixture lives.
struct GearRun : CardSceneRun
{
    GearMain* main = nullptr;
    GearStartGear* start = nullptr;
    GearMofliGear* mofli = nullptr;
    std::vector<GearGearGenerator*> generators;
    std::vector<std::shared_ptr<engine::GameObject>> templates; // Small, Big

    GearRun()
    {
        EXPECT_TRUE(loader.LoadScene("Gear"));
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<GearMain>();
        start = main->_startGear.Get();
        mofli = main->_mofliGear.Get();
        for (const auto& ref : main->gearGenerators)
            generators.push_back(ref.Get());
        // Copied before a test changes anything, since Offer replaces a generator's list with a
        // single entry. Without the copy, a later Offer couldn't get the other size back.
        templates = generators[0]->_gearPrefabs;
    }

    // Replaces generator i's gear with a new one of the size.
    GearGearManager& Offer(std::size_t i, Size size)
    {
        GearGearGenerator& generator = *generators[i];
        // With one template in the list, the generator has no choice left and the new gear has the
        // requested size.
        generator._gearPrefabs = {templates[size == Size::Small ? 0 : 1]};
        generator.ClearGears();
        generator.GenerateGear();
        // One frame lets the new gear start up before a test touches it.
        app.Frame();
        return *generator.CurGearManagers().back().Get();
    }
    // Takes the offered gear by finger and lets go of it at a world point.
    GearNormalGear& Drop(GearGearManager& manager, glm::vec3 at)
    {
        // The gear is picked up in its primitive form, but the result is the manager's normal
        // gear. That reference ends with the manager, which is destroyed about half a second after
        // a gear starts flying back.
        GearPrimitiveGear& primitive = *manager._primitiveGear.Get();
        Touch(1, engine::TouchAction::Down, primitive.GetTransform().Position());
        EXPECT_TRUE(primitive.IsGrabbed());
        primitive.GetComponent<VyxDragable>()->SetEnabled(false); // the test moves it, not the finger's pull
        // Transform and body are set together, so that the release finds the same place whichever
        // of them it reads.
        primitive.GetTransform().SetPosition(at);
        primitive.GetRigidbody2D()->SetPosition(glm::vec2(at));
        Touch(1, engine::TouchAction::Up, at);
        return *manager._normalGear.Get();
    }
    GearNormalGear& DropNew(std::size_t generator, Size size, glm::vec3 at) { return Drop(Offer(generator, size), at); }
    // A gear lying on the board, out of reach of every turning gear.
    GearNormalGear& Lay(std::size_t generator, Size size, glm::vec3 at)
    {
        // The checks after the drop confirm that the chosen point really was free. Had the gear
        // meshed or flown back, the test relying on it would start from the wrong board.
        GearNormalGear& gear = DropNew(generator, size, at);
        EXPECT_FALSE(gear.IsMoving);
        EXPECT_TRUE(gear.GetGameObject().ActiveInHierarchy());
        return gear;
    }
    static float ZAngle(const GearGear& gear) { return gear.GetTransform().EulerAngles().z; }
    // The turn of one frame in degrees, in (-180, 180].
    float TurnOfOneFrame(const GearGear& gear)
    {
        // Angles are read in 0 to 360, so a step across zero needs correcting: from 359 to 1 the
        // difference is -358, and adding 360 gives the true turn of 2.
        const float before = ZAngle(gear);
        app.Frame();
        float turn = ZAngle(gear) - before;
        while (turn > 180.0f)
            turn -= 360.0f;
        while (turn <= -180.0f)
            turn += 360.0f;
        return turn;
    }
    static int CountPlayed(const std::string& prefix, std::size_t from)
    {
        // Counts clips from index `from` onwards whose name starts with the prefix. `rfind` at
        // position 0 tests only the beginning, so "fit_" doesn't match inside a name that starts
        // with "notfit".
        const auto& played = engine::AudioMixer::Shared().Played();
        int count = 0;
        for (std::size_t i = from; i < played.size(); ++i)
            count += played[i].clip.rfind(prefix, 0) == 0;
        return count;
    }
    static std::size_t PlayedCount() { return engine::AudioMixer::Shared().Played().size(); }
    // A gear on its way back shows three signs together: the normal form is hidden, the primitive
    // form is visible, and its easer isn't idle. A missing manager or primitive gear counts as not
    // flying.
    static bool FliesBack(const GearNormalGear& gear)
    {
        const GearGearManager* manager = gear._gearManager.Get();
        const GearPrimitiveGear* primitive = manager ? manager->_primitiveGear.Get() : nullptr;
        return primitive && !gear.GetGameObject().ActiveSelf() && primitive->GetGameObject().ActiveSelf() &&
               primitive->_easerMoveOnUpdate->CurState() != EaserMoveOnUpdate::EaserMoveState::Idle;
    }
    // A link has to be recorded in both gears. One that is present on one side only gives false,
    // so tests that expect no link check the ContactGears lists as well where that matters.
    static bool Linked(const GearGear& a, const GearGear& b)
    {
        const auto has = [](const GearGear& x, const GearGear& y)
        {
            for (const auto& ref : x.ContactGears)
                if (ref.Get() == &y)
                    return true;
            return false;
        };
        return has(a, b) && has(b, a);
    }
    glm::vec3 StartRight(float distance) const { return start->Center() + glm::vec3(distance, 0.0f, 0.0f); }
};

// The angle in degrees from a centre between two points, in (-180, 180].
double AngleBetween(glm::vec3 centre, glm::vec3 a, glm::vec3 b)
{
    // The work is done in double because some tests compare to 1e-4 degrees. The difference of two
    // atan2 results can exceed half a turn: from 170 to -170 degrees it is -340, which becomes 20.
    const double first = std::atan2(static_cast<double>(a.y) - centre.y, static_cast<double>(a.x) - centre.x);
    const double second = std::atan2(static_cast<double>(b.y) - centre.y, static_cast<double>(b.x) - centre.x);
    double turn = (second - first) * 180.0 / M_PI;
    while (turn > 180.0)
        turn -= 360.0;
    while (turn <= -180.0)
        turn += 360.0;
    return turn;
}

} // namespace

TEST(Circle, GetIntersectionPointsFindsWhereTwoOutlinesCross)
{
    struct Case
    {
        const char* what;
        Circle a, b;
        bool found;
        glm::vec2 first, second;
    };
    // In "two points" the centres are 6 apart with radii of 5, so the crossings lie at x = 3 and y
    // = ±4, as 3² + 4² = 5². The first point lies to the right when looking from a to b. The
    // turned case shows the same: looking up from (1, 2), the first point is (5, 5).
    const Case cases[] = {
        {"apart", {{0, 0}, 1}, {{5, 0}, 1}, false, {0, 0}, {0, 0}},
        {"nested", {{0, 0}, 5}, {{1, 0}, 1}, false, {0, 0}, {0, 0}},
        {"touching outside", {{0, 0}, 2}, {{5, 0}, 3}, true, {2, 0}, {2, 0}},
        {"touching inside", {{0, 0}, 5}, {{2, 0}, 3}, true, {5, 0}, {5, 0}},
        {"two points", {{0, 0}, 5}, {{6, 0}, 5}, true, {3, -4}, {3, 4}},
        {"two points, shifted and turned", {{1, 2}, 5}, {{1, 8}, 5}, true, {5, 5}, {-3, 5}},
        {"coinciding centres", {{2, 3}, 4}, {{2, 3}, 4}, false, {0, 0}, {0, 0}},
        {"centres closer than the epsilon", {{2, 3}, 4}, {{2.000001f, 3}, 4}, false, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The points start at 9, so the cases without a crossing also prove that the function sets
        // both to zero rather than leaving them untouched.
        glm::vec2 first{9.0f}, second{9.0f};
        EXPECT_EQ(Circle::GetIntersectionPoints(c.a, c.b, first, second), c.found);
        EXPECT_NEAR(first.x, c.first.x, 1e-5f);
        EXPECT_NEAR(first.y, c.first.y, 1e-5f);
        EXPECT_NEAR(second.x, c.second.x, 1e-5f);
        EXPECT_NEAR(second.y, c.second.y, 1e-5f);
    }
}

TEST(GearGear, SignedTurnBringsTheSecondDirectionOntoTheFirst)
{
    struct Case
    {
        glm::vec2 u, v;
        double degrees;
    };
    // The turn goes from v to u, with counter-clockwise positive: from (1, 0) to (0, 1) it is 90.
    // Opposite directions give 180 and not -180, a zero vector gives 0, and lengths don't matter,
    // as (1, 1) against (2, 0) shows.
    const Case cases[] = {
        {{0, 1}, {1, 0}, 90.0},   {{1, 0}, {0, 1}, -90.0}, {{1, 0}, {1, 0}, 0.0},
        {{-1, 0}, {1, 0}, 180.0}, {{0, 0}, {1, 0}, 0.0},   {{1, 1}, {2, 0}, 45.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GearGear::SignedTurn(c.u, c.v), c.degrees, 1e-3);
}

TEST(GearNormalGear, SetPosAndRotMeshesByTheNearerFeatureOfTheBaseGear)
{
    GearRun run;
    GearNormalGear& gear = run.Lay(1, Size::Big, {0.0f, 4.0f, 0.0f});
    const GearStartGear& base = *run.start;
    // Two gears mesh when their centres are exactly the sum of their radii apart.
    const float mesh = base.Radius() + gear.Radius();
    struct Case
    {
        const char* what;
        bool alongGroove; // the drop lies in the direction of one of the base's grooves, else of a tooth
        std::size_t index;
    };
    const Case cases[] = {{"groove 0", true, 0},   {"groove 7", true, 7},   {"tooth 3", false, 3},
                          {"tooth 11", false, 11}, {"groove 15", true, 15}, {"tooth 19", false, 19}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The indices go up to 15 for grooves and 19 for teeth, so the start gear needs at least
        // 16 and 20 markers.
        const engine::GameObject& feature =
            *(c.alongGroove ? base._groovePoints : base._protrusionPoints)[c.index].Get();
        const glm::vec3 target = feature.GetTransform().Position();
        const glm::vec3 direction = glm::normalize(target - base.Center());
        // The gear starts 0.3 too far out, so SetPosAndRot has to pull it in along this direction
        // as well as turn it.
        gear.GetTransform().SetPosition(base.Center() + direction * (mesh + 0.3f));
        gear.SetPosAndRot(base);
        const glm::vec3 centre = gear.Center();
        EXPECT_NEAR(glm::distance(centre, base.Center()), mesh, 1e-4f);
        // Zero here means that the gear's centre lies on the line from the base through the chosen
        // marker.
        EXPECT_NEAR(AngleBetween(base.Center(), target, centre), 0.0, 1e-3);
        // A groove of the base takes a tooth of the gear and the other way round.
        const auto& own = c.alongGroove ? gear._protrusionPoints : gear._groovePoints;
        const engine::GameObject* onTarget = GearGear::NearestMarker(own, target);
        ASSERT_NE(onTarget, nullptr);
        EXPECT_NEAR(AngleBetween(centre, onTarget->GetTransform().Position(), target), 0.0, 1e-4);
        const auto& other = c.alongGroove ? gear._groovePoints : gear._protrusionPoints;
        // The opposite kind of marker must be clearly away from the target. Otherwise a gear
        // turned by half a tooth could pass as meshed.
        EXPECT_GT(glm::distance(GearGear::NearestMarker(other, target)->GetTransform().Position(), target), 0.1f);
    }
}

TEST(GearNormalGear, EqualDistancesToAToothAndAGrooveTakeTheToothRule)
{
    GearRun run;
    GearNormalGear& gear = run.Lay(1, Size::Small, {0.0f, 4.0f, 0.0f});
    GearStartGear& base = *run.start;
    base.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    // A tooth and a groove mirrored about the line from the base to the gear lie exactly as far from the gear.
    const float r = base.Radius();
    engine::GameObject& tooth = engine::GameObject::Create("Tooth");
    engine::GameObject& groove = engine::GameObject::Create("Groove");
    // As 0.8² + 0.6² = 1, both markers lie at the base's radius, one above the line and one below.
    // Differing only in the sign of y, they give equal distances even in floating point.
    tooth.GetTransform().SetPosition({-5.0f + r * 0.8f, r * 0.6f, 0.0f});
    groove.GetTransform().SetPosition({-5.0f + r * 0.8f, -r * 0.6f, 0.0f});
    // The real markers are replaced, so none of them can be nearer than the two mirrored ones.
    base._protrusionPoints = {engine::Ref<engine::GameObject>(&tooth)};
    base._groovePoints = {engine::Ref<engine::GameObject>(&groove)};
    gear.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    // Exact equality is intended: the slightest difference would make one marker the nearer, and
    // the tie would go untested.
    ASSERT_EQ(glm::distance(tooth.GetTransform().Position(), gear.Center()),
              glm::distance(groove.GetTransform().Position(), gear.Center()));
    gear.SetPosAndRot(base);
    const glm::vec3 target = tooth.GetTransform().Position();
    // The tooth lies about 37 degrees above the line and the groove as far below, so the gear's
    // final direction tells which rule was taken.
    EXPECT_NEAR(AngleBetween(base.Center(), target, gear.Center()), 0.0, 1e-3) << "placed towards the tooth";
    const engine::GameObject* ownGroove = GearGear::NearestMarker(gear._groovePoints, target);
    EXPECT_NEAR(AngleBetween(gear.Center(), ownGroove->GetTransform().Position(), target), 0.0, 1e-4);
}

TEST(GearNormalGear, ADropInReachOfTheStartGearOnlyMeshesAndTurnsTheOtherWay)
{
    // Each size gets its own scene, so the gear from the first round can't be in reach of the
    // second drop.
    for (const Size size : {Size::Big, Size::Small})
    {
        SCOPED_TRACE(size == Size::Big ? "Big" : "Small");
        GearRun run;
        const std::size_t before = GearRun::PlayedCount();
        GearNormalGear& gear = run.DropNew(1, size, run.StartRight(3.5f));
        EXPECT_TRUE(gear.IsMoving);
        EXPECT_NE(gear.IsLeftRot, run.start->IsLeftRot);
        EXPECT_TRUE(GearRun::Linked(gear, *run.start));
        EXPECT_NEAR(glm::distance(gear.Center(), run.start->Center()), run.start->Radius() + gear.Radius(), 1e-4f);
        EXPECT_EQ(gear.GetTransform().LocalScale(), glm::vec3(2.2f, 2.2f, 1.0f));
        EXPECT_EQ(GearRun::CountPlayed("fit_", before), 1);
        EXPECT_EQ(GearRun::CountPlayed("notfit", before), 0);
        // A Big gear turns 1 degree a frame and a Small one 2, the same as the start gear.
        const float step = size == Size::Big ? 1.0f : 2.0f;
        // The two turns are measured in successive frames, which works because both speeds are
        // constant.
        const float startTurn = run.TurnOfOneFrame(*run.start);
        const float turn = run.TurnOfOneFrame(gear);
        EXPECT_NEAR(std::abs(turn), step, 1e-3f);
        EXPECT_NEAR(std::abs(startTurn), 2.0f, 1e-3f);
        // The product is negative exactly when the two turns have opposite signs.
        EXPECT_LT(turn * startTurn, 0.0f) << "the other way";
    }
}

TEST(GearNormalGear, ADropTouchingTwoTurningGearsFliesBackAndLeavesStoppedGearsAlone)
{
    GearRun run;
    GearNormalGear& first = run.DropNew(0, Size::Big, run.StartRight(3.5f));
    ASSERT_TRUE(first.IsMoving);
    // This gear lies 1.8 above the coming drop, and it was let go before the clip count is noted,
    // so its own sounds don't enter the checks.
    GearNormalGear& lying = run.Lay(2, Size::Small, {-3.7f, 5.0f, 0.0f});
    const std::size_t before = GearRun::PlayedCount();
    // The point is in reach of both the start gear and `first`. Touching two turning board gears
    // makes the drop fail, whatever their directions.
    GearNormalGear& gear = run.DropNew(1, Size::Small, {-3.66f, 3.2f, 0.0f});
    EXPECT_EQ(GearRun::CountPlayed("notfit", before), 1);
    EXPECT_EQ(GearRun::CountPlayed("fit_", before), 0);
    EXPECT_TRUE(GearRun::FliesBack(gear));
    EXPECT_TRUE(gear.ContactGears.empty());
    EXPECT_FALSE(GearRun::Linked(gear, *run.start));
    EXPECT_TRUE(lying.GetGameObject().ActiveInHierarchy()) << "the stopped gear stays";
    EXPECT_FALSE(GearRun::FliesBack(lying));
    EXPECT_TRUE(first.IsMoving);
}

TEST(GearNormalGear, ASuccessfulDropSendsTheStoppedGearsInReachBack)
{
    GearRun run;
    // Placed 1.1 above the coming drop but too far from the start gear to turn. The drop itself
    // reaches the start gear, and its success is what clears the neighbour away.
    GearNormalGear& lying = run.Lay(2, Size::Small, {-5.6f, 4.6f, 0.0f});
    GearNormalGear& gear = run.DropNew(1, Size::Small, {-5.6f, 3.5f, 0.0f});
    EXPECT_TRUE(gear.IsMoving);
    EXPECT_TRUE(GearRun::FliesBack(lying));
    EXPECT_FALSE(GearRun::FliesBack(gear));
}

TEST(GearNormalGear, PickingUpAMiddleGearStopsTheGearsBeyondItForGood)
{
    GearRun run;
    GearNormalGear& middle = run.DropNew(0, Size::Big, run.StartRight(3.5f));
    // The outer gear hangs on the middle one alone, so lifting the middle one cuts it off from the
    // start gear.
    GearNormalGear& outer = run.DropNew(1, Size::Small, middle.Center() + glm::vec3(0.0f, 3.5f, 0.0f));
    ASSERT_TRUE(outer.IsMoving);
    ASSERT_TRUE(GearRun::Linked(outer, middle));
    EXPECT_NE(run.TurnOfOneFrame(outer), 0.0f);

    // The centre is kept because the same point serves for the release. With the drag switched off
    // below, the gear stays there while it is held.
    const glm::vec3 at = middle.Center();
    run.Touch(2, engine::TouchAction::Down, at);
    ASSERT_TRUE(middle.IsGrabbed());
    middle.GetComponent<VyxDragable>()->SetEnabled(false);
    EXPECT_FALSE(middle.IsMoving);
    EXPECT_TRUE(middle.ContactGears.empty());
    EXPECT_FALSE(outer.IsMoving) << "stopped by the next frame";
    const float angle = GearRun::ZAngle(outer);
    run.app.RunFrames(10);
    // An exact comparison over ten frames: a stopped gear may not creep at all.
    EXPECT_EQ(GearRun::ZAngle(outer), angle);
    // Let go where it meshes again: the stopped gear in its reach is sent back.
    run.Touch(2, engine::TouchAction::Up, at);
    EXPECT_TRUE(middle.IsMoving);
    EXPECT_TRUE(GearRun::FliesBack(outer));
}

TEST(GearNormalGear, ADropReachingTheMofliGearMeshesWithBothAndSetsItTurning)
{
    struct Case
    {
        const char* what;
        bool crowded; // a second turning board gear lies in reach of the first point
    };
    // Both cases use the same drop point. The extra gear in the second blocks the first meeting
    // point, so the drop has to fall back on the other one.
    for (const Case c : {Case{"first point", false}, Case{"second point", true}})
    {
        SCOPED_TRACE(c.what);
        GearRun run;
        GearNormalGear& base = run.DropNew(0, Size::Big, run.StartRight(3.5f));
        if (c.crowded)
        {
            ASSERT_TRUE(run.DropNew(2, Size::Small, base.Center() + glm::vec3(0.0f, -3.5f, 0.0f)).IsMoving);
        }
        // Offered separately from the drop, because its radius is needed to work out the expected
        // places.
        GearGearManager& manager = run.Offer(1, Size::Big);
        const float reach = base.Radius() + manager._normalGear->Radius();
        // A gear that meshes with the base has its centre on this circle, and one that meshes with
        // the Mofli gear has it on the circle below. Their crossings are the two places where it
        // meshes with both.
        const Circle around(glm::vec2(base.Center()), reach);
        const Circle beside(glm::vec2(run.mofli->Center()), run.mofli->Radius() + manager._normalGear->Radius());
        glm::vec2 first, second;
        ASSERT_TRUE(Circle::GetIntersectionPoints(around, beside, first, second));
        const std::size_t before = GearRun::PlayedCount();
        GearNormalGear& gear = run.Drop(manager, {1.7f, 2.5f, 0.0f});
        const glm::vec2 expected = c.crowded ? second : first;
        EXPECT_NEAR(gear.Center().x, expected.x, 1e-4f);
        EXPECT_NEAR(gear.Center().y, expected.y, 1e-4f);
        EXPECT_TRUE(gear.IsMoving);
        EXPECT_TRUE(run.mofli->IsMoving);
        // The Mofli gear turns against the gear that drives it, like any meshed pair, even though
        // it records no contact.
        EXPECT_NE(run.mofli->IsLeftRot, gear.IsLeftRot);
        EXPECT_TRUE(run.mofli->ContactGears.empty()) << "the Mofli gear is not linked";
        EXPECT_TRUE(run.mofli->_activeFace->ActiveSelf());
        EXPECT_FALSE(run.mofli->_nonActiveFace->ActiveSelf());
        EXPECT_TRUE(run.mofli->_frontCollider->ActiveSelf());
        EXPECT_EQ(run.mofli->_soc->seqObjName, "Smile");
        // Reaching the Mofli gear plays the fanfare in place of the usual fitting sound.
        EXPECT_EQ(GearRun::CountPlayed("fanfare", before), 1);
        EXPECT_EQ(GearRun::CountPlayed("fit_", before), 0);
        const float turn = run.TurnOfOneFrame(*run.mofli);
        EXPECT_NEAR(std::abs(turn), 1.0f, 1e-3f) << "a Big gear";
    }
}

TEST(GearNormalGear, TheMofliGearTooFarFromTheBaseSendsTheGearBackSilently)
{
    GearRun run;
    run.mofli->GetTransform().SetPosition(run.StartRight(7.0f));
    const std::size_t before = GearRun::PlayedCount();
    GearNormalGear& gear = run.DropNew(1, Size::Small, run.StartRight(3.3f));
    // Confirms the setup: the gap between the two gears is wider than the new gear's diameter, so
    // no position could touch both and the circles of possible centres don't cross.
    ASSERT_GT(glm::distance(run.start->Center(), run.mofli->Center()),
              run.start->Radius() + run.mofli->Radius() + 2.0f * gear.Radius());
    EXPECT_TRUE(GearRun::FliesBack(gear));
    EXPECT_TRUE(gear.ContactGears.empty());
    EXPECT_FALSE(GearRun::Linked(gear, *run.start));
    EXPECT_TRUE(run.start->ContactGears.empty());
    EXPECT_FALSE(run.mofli->IsMoving);
    // Equal totals mean that no clip of any name was played, neither for a fit nor for a failure.
    EXPECT_EQ(GearRun::PlayedCount(), before) << "no clip";
}

TEST(GearNormalGear, ADropBesideTheTurningMofliGearAloneFliesBackSilently)
{
    GearRun run;
    run.mofli->IsMoving = true; // as after an earlier success
    const std::size_t before = GearRun::PlayedCount();
    // The only gear in reach is the Mofli gear, which can't serve as a base to mesh with even
    // while it turns.
    GearNormalGear& gear = run.DropNew(1, Size::Small, run.mofli->Center() + glm::vec3(0.0f, -4.1f, 0.0f));
    EXPECT_TRUE(GearRun::FliesBack(gear));
    // With no base gear there is no place to compute, so this guards against NaN or infinity
    // ending up in the position.
    EXPECT_TRUE(std::isfinite(gear.Center().x) && std::isfinite(gear.Center().y));
    EXPECT_TRUE(run.mofli->ContactGears.empty());
    EXPECT_TRUE(run.mofli->IsMoving);
    EXPECT_EQ(GearRun::PlayedCount(), before) << "no clip";
}

TEST(GearGearManager, AGearFlyingBackIsGoneHalfASecondLaterAndCannotBeTakenOnTheWay)
{
    GearRun run;
    run.DropNew(0, Size::Big, run.StartRight(3.5f));
    GearGearGenerator& generator = *run.generators[1];
    GearGearManager& manager = run.Offer(1, Size::Small);
    // The Ref turns empty when its manager is destroyed, which the plain references can't show.
    // They mustn't be used after that point.
    const engine::Ref<GearGearManager> flying(&manager);
    GearNormalGear& gear = run.Drop(manager, {-3.66f, 3.2f, 0.0f}); // touches the start gear and the first gear
    ASSERT_TRUE(GearRun::FliesBack(gear));
    // Taking a gear makes its generator offer a new one at once, while the old one stays listed
    // until it has flown home.
    ASSERT_EQ(generator.CurGearManagers().size(), 2u) << "the flying gear and the new one";
    GearPrimitiveGear& primitive = *manager._primitiveGear.Get();
    run.app.RunFrames(5);
    // The tap aims at where the gear is now, part of the way back. If it could be taken there, the
    // generator would hand over again and the count would rise to three.
    run.Tap(primitive.GetTransform().Position(), 3);
    EXPECT_FALSE(primitive.IsGrabbed());
    EXPECT_EQ(generator.CurGearManagers().size(), 2u) << "no hand-over in flight";
    run.app.RunFrames(20); // 25 frames, 0.42 s
    ASSERT_TRUE(flying);
    run.app.RunFrames(10);
    EXPECT_FALSE(flying) << "destroyed";
    ASSERT_EQ(generator.CurGearManagers().size(), 1u);
    EXPECT_NE(generator.CurGearManagers()[0].Get(), nullptr);
}

TEST(GearMain, TheResetWhileGearsFlyBackLeavesOneNewGearAtEachGenerator)
{
    GearRun run;
    run.DropNew(0, Size::Big, run.StartRight(3.5f));
    GearNormalGear& gear = run.DropNew(1, Size::Small, {-3.66f, 3.2f, 0.0f});
    ASSERT_TRUE(GearRun::FliesBack(gear));
    // Set by hand, so the reset has a turning Mofli gear to stop without a full chain being built
    // first.
    run.mofli->IsMoving = true;
    const engine::Ref<GearGearManager> flying(gear._gearManager.Get());
    run.Tap(engine::FindGameObject("Reset")->GetTransform().Position());
    EXPECT_FALSE(flying);
    EXPECT_FALSE(run.mofli->IsMoving);
    EXPECT_TRUE(run.start->IsMoving) << "the start gear keeps turning";
    EXPECT_TRUE(run.start->ContactGears.empty());
    // Longer than the half second of a flight, so a gear that was still under way at the reset
    // would have arrived by now and upset the counts.
    run.app.RunFrames(40);
    for (const GearGearGenerator* generator : run.generators)
    {
        ASSERT_EQ(generator->CurGearManagers().size(), 1u);
        const GearGearManager* manager = generator->CurGearManagers()[0].Get();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->_primitiveGear->GetGameObject().ActiveSelf());
    }
    // Counts the managers in the whole scene, not just those the generators list, so one that was
    // dropped from a list but never destroyed would show up here.
    EXPECT_EQ(engine::FindObjectsOfType<GearGearManager>().size(), 3u);
}
