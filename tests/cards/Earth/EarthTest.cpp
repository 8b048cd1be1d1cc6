/*
 * Checks the earth card from its angle arithmetic up to rendered pixels. The static functions are
 * tested on plain numbers first; the scene tests then turn the globe by finger, by setting its
 * angle or by waiting, and follow what comes of it. The turn is added up in totalRot, which
 * selects the satellite, while the globe's current angle decides how large the satellites and the
 * Mofli are and whether a satellite is ordered in front. EarthRun holds the handler and globe that
 * the scene tests share.
 */
#include "cards/Earth/EarthDragHandler.h"
#include "cards/Earth/EarthMofli.h"
#include "cards/Earth/EarthSatellite.h"
#include "cards/Earth/EarthSphere.h"
#include "cards/Earth/EarthStar.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Every draw gives the same value.
class SameDraw : public engine::RandomGenerator
{
public:
    // Maps 0 to 1 onto the full 32-bit range, so 0.69 becomes 69 % of the largest value. `unit`
    // must stay within 0 to 1, as a larger or negative product does not fit the integer.
    explicit SameDraw(double unit) : _value(static_cast<std::uint32_t>(unit * 4294967295.0)) {}

protected:
    std::uint32_t Next() override { return _value; }

private:
    std::uint32_t _value;
};

struct EarthRun : CardSceneRun
{
    EarthDragHandler* handler = nullptr;
    engine::Rigidbody3D* globe = nullptr;
    const glm::vec3 centre{0.0f, -0.8f, 0.0f};

    EarthRun()
    {
        EXPECT_TRUE(loader.LoadScene("Earth"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(2);
        handler = engine::FindObjectOfType<EarthDragHandler>();
        globe = handler ? handler->earthModel.Get() : nullptr;
    }
    // Runs even when an ASSERT leaves the test early, so a SameDraw installed by one test does not
    // carry on into the next.
    ~EarthRun() { engine::Random::Replace(nullptr); }

    float Y() const { return EarthSphere::Wrap360(globe->GetTransform().EulerAngles().y); }
    float Spin() const { return globe->AngularVelocity().y; }
    // Replaces the y angle and keeps x and z. It sets the angle directly and gives the globe no
    // spin.
    void Turn(float y)
    {
        glm::vec3 euler = globe->GetTransform().EulerAngles();
        euler.y = y;
        globe->GetTransform().SetEulerAngles(euler);
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when a product
    // such as 2.8 * 60 comes out just under 168.
    void Seconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The finger moves sideways by `dx` world units a frame, `frames` times.
    void Slide(int finger, glm::vec3& at, float dx, int frames)
    {
        // `at` is the caller's own point and keeps its new place, so slides can follow one
        // another. With `dx` at 0 the finger stays down in one spot while frames pass.
        for (int i = 0; i < frames; ++i)
        {
            at.x += dx;
            Touch(finger, engine::TouchAction::Move, at);
        }
    }
    int Satellite() const { return handler->satelliteAOS->CurObjIndex(); }
    engine::Color PixelAt(glm::vec3 world)
    {
        // Takes a new picture on each call, so changes made to the scene between two calls show
        // up.
        const auto shot = Shot();
        const glm::vec2 p = Pixel(world);
        return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// Tests for a bright colour in all three channels, not for equal ones. Blue sea or green land
// fails on a low channel.
bool Grey(engine::Color c)
{
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}

} // namespace

TEST(EarthDragHandler, TheNetTurnPicksTheSatelliteAfterEveryThirdTurnInEitherDirection)
{
    struct Case
    {
        float totalRot;
        int index;
    };
    // The whole turns in the total decide, whatever their sign. Turns 1, 4, 7 and 10 give
    // satellites 1, 2, 0 and 1, for example 2600 / 360 = 7.2 gives 0; the other totals here lie in
    // turns 0 and 2 and give 3, the empty choice.
    const Case cases[] = {{180.0f, 3},  {400.0f, 1},  {800.0f, 3},   {1000.0f, 3},  {1500.0f, 2}, {2600.0f, 0},
                          {3700.0f, 1}, {-400.0f, 1}, {-1500.0f, 2}, {-2600.0f, 0}, {-180.0f, 3}, {0.0f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(EarthDragHandler::SatelliteIndex(c.totalRot), c.index) << c.totalRot;
}

TEST(EarthSphere, TheFacingAngleScalesTheMofliAndOrdersAndScalesTheSatellites)
{
    struct Facing
    {
        float sphereY, theta, angle;
    };
    // The results fit sphereY - theta - 90, wrapped and taken without its sign: 350 + 90 - 90 =
    // 350 is 10 degrees short of a full turn, and 300 - 30 - 90 = 180 is right behind.
    for (const Facing& f : {Facing{0, -90, 0}, Facing{90, -90, 90}, Facing{180, -90, 180}, Facing{270, -90, 90},
                            Facing{350, -90, 10}, Facing{45, -45, 0}, Facing{300, 30, 180}})
        EXPECT_NEAR(EarthSphere::FacingAngle(f.sphereY, f.theta), f.angle, 1e-3f) << f.sphereY << " " << f.theta;
    struct Scale
    {
        float angle, mofli, satellite;
        bool front;
    };
    const float base = EarthSatellite::BASE_SCALE;
    // The Mofli shrinks from full size at 70 degrees to nothing at 80. A satellite follows (150 -
    // angle) / 120, held between 0 and 1, so 75 gives 75 / 120. At exactly 90 it already counts as
    // behind, still at half size.
    for (const Scale& s :
         {Scale{0, 1, base, true}, Scale{70, 1, base * 80 / 120, true}, Scale{75, 0.5f, base * 75 / 120, true},
          Scale{80, 0, base * 70 / 120, true}, Scale{89.9f, 0, base * 60.1f / 120, true},
          Scale{90, 0, base * 0.5f, false}, Scale{150, 0, 0, false}, Scale{180, 0, 0, false}})
    {
        EXPECT_NEAR(EarthMofli::ScaleFor(s.angle), s.mofli, 1e-5f) << s.angle;
        EXPECT_NEAR(EarthSatellite::ScaleFor(s.angle), s.satellite, 1e-5f) << s.angle;
        EXPECT_EQ(EarthSatellite::IsFront(s.angle), s.front) << s.angle;
    }
    // A drag speed of one unit becomes one radian, expressed in degrees, and the sign carries the
    // direction.
    EXPECT_NEAR(EarthDragHandler::FlingVelocity(1.0f), 57.29578f, 1e-3f);
    EXPECT_NEAR(EarthDragHandler::FlingVelocity(-0.5f), -28.64789f, 1e-3f);
}

TEST(EarthScene, TheGlobeAndItsCompanyAreAuthored)
{
    // Set up before the scene loads, so errors logged while loading fail the test as well.
    engine::CaptureLog log;
    EarthRun run;
    ASSERT_NE(run.handler, nullptr);
    ASSERT_NE(run.globe, nullptr);
    EXPECT_FALSE(run.globe->UseGravity());
    // Only the y axis is left free, so whatever pushes the globe can do no more than spin it
    // upright.
    EXPECT_EQ(run.globe->Constraints(),
              engine::RigidbodyConstraints3D::FreezeRotationX | engine::RigidbodyConstraints3D::FreezeRotationZ);
    EXPECT_NE(run.globe->GetComponent<EarthSphere>(), nullptr);
    const auto* mesh = run.globe->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->sortingOrder, 100);
    ASSERT_TRUE(run.handler->dragArea);
    EXPECT_EQ(run.handler->dragArea->BodyType(), engine::RigidbodyType2D::Static);
    const ActiveObjectSelector& satellites = *run.handler->satelliteAOS;
    // Three satellites and a fourth entry that stands for none, which is the one selected at the
    // start.
    ASSERT_EQ(satellites.objArray.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        const auto* satellite = satellites.objArray[static_cast<std::size_t>(i)]->GetComponent<EarthSatellite>();
        ASSERT_NE(satellite, nullptr);
        EXPECT_FALSE(satellite->srArray.empty());
        // As children of the globe they are carried round by its rotation.
        EXPECT_EQ(&satellite->GetTransform().Parent()->GetGameObject(), &run.globe->GetGameObject());
    }
    EXPECT_EQ(run.Satellite(), EarthDragHandler::NO_SATELLITE);
    EXPECT_FLOAT_EQ(run.handler->totalRot, 180.0f);
    const auto* mofli = engine::FindObjectOfType<EarthMofli>();
    ASSERT_NE(mofli, nullptr);
    EXPECT_NEAR(mofli->myTheta, -90.0f, 0.1f) << "facing the viewer";
    EXPECT_NEAR(mofli->CheckFront(), 0.0f, 0.1f);
    const auto stars = engine::FindObjectsOfType<EarthStar>();
    ASSERT_GE(stars.size(), 5u);
    for (const EarthStar* star : stars)
        EXPECT_EQ(star->srArray.size(), 2u);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(EarthDragHandler, EachStepAddsTheWrappedTurnAndTurningBackUndoesIt)
{
    EarthRun run;
    ASSERT_NE(run.handler, nullptr);
    struct Step
    {
        float from, to, added;
    };
    // The shorter way round is what counts: 350 to 10 is -340 as a plain difference but adds 20.
    // Exactly half a turn is ambiguous, and 200 to 20 settles it as -180.
    for (const Step& s :
         {Step{350, 10, 20}, Step{10, 350, -20}, Step{90, 200, 110}, Step{200, 20, -180}, Step{0, 179, 179}})
    {
        run.Turn(s.to);
        // Set after the turn, so that CountRotation sees a step from `from` to `to` wherever the
        // globe stood before.
        run.handler->prevRot = s.from;
        const float before = run.handler->totalRot;
        run.handler->CountRotation();
        EXPECT_NEAR(run.handler->totalRot - before, s.added, 0.01f) << s.from << " to " << s.to;
        EXPECT_NEAR(run.handler->prevRot, s.to, 0.01f);
    }

    // Whole turns one step at a time: forwards to the second satellite, then back to none.
    run.handler->totalRot = 180.0f;
    // Starts from the globe's present angle; otherwise the first count would add the leftover of
    // the last case.
    run.handler->prevRot = run.Y();
    float y = run.Y();
    // Counts before it updates, as the satellite is chosen from the new total. No frame runs in
    // between, so the handler's own stepping cannot add to it. Steps must stay below 180 degrees
    // or they would be read as turning the other way.
    const auto turn = [&](float degrees, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            y += degrees;
            run.Turn(EarthSphere::Wrap360(y));
            run.handler->CountRotation();
            run.handler->UpdateSatellite();
        }
    };
    // 1620 lies in turn 4, which shows satellite 2.
    turn(60.0f, 6 * 4); // 180 + 1440
    EXPECT_NEAR(run.handler->totalRot, 1620.0f, 0.5f);
    EXPECT_EQ(run.Satellite(), 2);
    // 1620 - 1080 = 540 is back in turn 1, so the count undoes itself and does not just grow.
    turn(-60.0f, 6 * 3);
    EXPECT_NEAR(run.handler->totalRot, 540.0f, 0.5f);
    EXPECT_EQ(run.Satellite(), 1);
    turn(-60.0f, 6 * 2);
    EXPECT_EQ(run.Satellite(), EarthDragHandler::NO_SATELLITE);
    EXPECT_NEAR(run.handler->totalRot, -180.0f, 0.5f);
    turn(-60.0f, 6 * 4); // as far the other way
    EXPECT_NEAR(run.handler->totalRot, -1620.0f, 0.5f);
    EXPECT_EQ(run.Satellite(), 2);
}

TEST(EarthScene, AFingerInTheAreaStopsAndTurnsTheGlobeLeavingFlingsItAndComingBackStopsIt)
{
    EarthRun run;
    ASSERT_NE(run.handler, nullptr);
    run.globe->SetAngularVelocity({0.0f, 120.0f, 0.0f});
    glm::vec3 at = run.centre + glm::vec3(-2.0f, 0.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, at);
    run.Slide(1, at, 0.0f, 2);
    EXPECT_TRUE(run.handler->isDraging);
    EXPECT_NEAR(run.Spin(), 0.0f, 1e-3f) << "the finger stops the globe";

    const float before = run.Y();
    // The upper bound is one degree for each of the three units; the lower one leaves room for
    // frames in which no physics step sees the movement.
    run.Slide(1, at, 0.1f, 30); // three units: three degrees, on the steps that see a movement
    const float turned = EarthSphere::Wrap180(run.Y() - before);
    EXPECT_GT(turned, 1.5f);
    EXPECT_LE(turned, 3.0f + 1e-3f);
    EXPECT_NEAR(run.Spin(), 0.0f, 1e-3f);
    EXPECT_GT(run.handler->dragSpeed, 0.05f);
    EXPECT_LE(run.handler->dragSpeed, 0.1f + 1e-4f);

    // Out of the area while held: flung with the smoothed speed, then coasting.
    const float speed = run.handler->dragSpeed;
    at = run.centre + glm::vec3(7.0f, 0.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Move, at);
    run.Slide(1, at, 0.0f, 2);
    EXPECT_FALSE(run.handler->isDraging);
    EXPECT_GT(run.Spin(), 0.0f);
    // The globe is already being damped in the frames since it left the area, so the spin lies a
    // little under the full fling.
    EXPECT_LE(run.Spin(), EarthDragHandler::FlingVelocity(speed) + 1e-3f);
    EXPECT_GT(run.Spin(), EarthDragHandler::FlingVelocity(speed) * 0.8f);
    const float coasting = run.Spin();
    run.Slide(1, at, 0.0f, 10);
    EXPECT_LT(run.Spin(), coasting) << "coasting slows it";
    // While coasting, the drag speed is read back from the spin, the reverse of FlingVelocity.
    EXPECT_NEAR(run.handler->dragSpeed, run.Spin() / EarthDragHandler::FLING_UNITS, 1e-3f);

    // Back in: stopped again and dragged.
    at = run.centre;
    run.Touch(1, engine::TouchAction::Move, at);
    run.Slide(1, at, 0.0f, 2);
    EXPECT_TRUE(run.handler->isDraging);
    EXPECT_NEAR(run.Spin(), 0.0f, 1e-3f);

    // A release flings it with the drag speed.
    run.Slide(1, at, -0.2f, 10);
    const float released = run.handler->dragSpeed;
    ASSERT_LT(released, 0.0f);
    run.Touch(1, engine::TouchAction::Up, at);
    EXPECT_FALSE(run.handler->isDraging);
    EXPECT_LT(run.Spin(), 0.0f);
    // Both values are negative, so smaller means faster. A released speed of -0.2 flings at about
    // -11.5 degrees a second, and the spin must then lie between that and -10.3.
    EXPECT_LT(run.Spin(), EarthDragHandler::FlingVelocity(released) * 0.9f) << "a frame or two of damping";
    EXPECT_GE(run.Spin(), EarthDragHandler::FlingVelocity(released));
}

TEST(EarthScene, AStillPressKeepsTheGlobeStillAndThreeSecondsAfterAReleaseItSpinsByItself)
{
    EarthRun run;
    ASSERT_NE(run.handler, nullptr);
    run.globe->SetAngularVelocity(glm::vec3(0.0f));
    const glm::vec3 at = run.centre + glm::vec3(1.0f, 1.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, at);
    const float held = run.Y();
    // Longer than the three idle seconds, which shows that a held finger keeps the idle spin from
    // starting.
    run.Seconds(5.0f);
    EXPECT_NEAR(EarthSphere::Wrap180(run.Y() - held), 0.0f, 1e-3f);
    EXPECT_NEAR(run.Spin(), 0.0f, 1e-3f);
    run.Touch(1, engine::TouchAction::Up, at);
    // The wait counts from the release: 2.8 seconds is still short of three, and the half second
    // below goes past it.
    run.Seconds(2.8f);
    EXPECT_NEAR(run.Spin(), 0.0f, 1e-3f) << "still idle";
    run.Seconds(0.5f);
    EXPECT_LT(run.Spin(), -1.0f) << "the idle torque spins it";
    run.Seconds(15.0f);
    // The wide tolerance accepts anything from -115 to -65, as the speed is where torque and
    // damping balance and not a set value.
    EXPECT_NEAR(run.Spin(), -90.0f, 25.0f) << "settling at about a quarter turn a second";
}

TEST(EarthStar, AStarTogglesItsPictureOnDrawsAboveSevenTenths)
{
    EarthRun run;
    ASSERT_NE(run.handler, nullptr);
    const auto stars = engine::FindObjectsOfType<EarthStar>();
    ASSERT_FALSE(stars.empty());
    const auto shown = [](const EarthStar& star)
    {
        return std::count_if(star.srArray.begin(), star.srArray.end(),
                             [](const auto& renderer) { return renderer->Enabled(); });
    };
    engine::Random::Replace(std::make_unique<SameDraw>(0.69));
    std::vector<int> before;
    for (const EarthStar* star : stars)
        before.push_back(star->curIndex);
    // Several frames of the lower draw, to show that waiting alone does not toggle a star.
    run.app.RunFrames(5);
    for (std::size_t i = 0; i < stars.size(); ++i)
        EXPECT_EQ(stars[i]->curIndex, before[i]);
    engine::Random::Replace(std::make_unique<SameDraw>(0.71));
    // Exactly one frame, because the same draw would toggle the picture back in the next.
    run.app.Frame();
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        EXPECT_EQ(stars[i]->curIndex, 1 - before[i]);
        EXPECT_EQ(shown(*stars[i]), 1);
        EXPECT_TRUE(stars[i]->srArray[static_cast<std::size_t>(stars[i]->curIndex)]->Enabled());
    }
}

TEST(EarthScene, ASatelliteInFrontIsDrawnOverTheGlobeAndOneBehindIsHiddenByIt)
{
    EarthRun run;
    ASSERT_NE(run.handler, nullptr);
    // 400 degrees is in turn 1, and the frames that follow let the handler select satellite 1 from
    // it.
    run.handler->totalRot = 400.0f; // the moon's turn
    run.app.RunFrames(2);
    ASSERT_EQ(run.Satellite(), 1);
    auto& moon = *run.handler->satelliteAOS->objArray[1]->GetComponent<EarthSatellite>();
    // The moon started 45 degrees round: the globe at 45 brings it to the front.
    run.globe->SetAngularVelocity(glm::vec3(0.0f));
    run.handler->elapsedTime = -100.0f; // no idle spin
    run.Turn(45.0f);
    run.app.RunFrames(2);
    EXPECT_NEAR(moon.CheckAngleFromFront(), 0.0f, 0.5f);
    EXPECT_EQ(moon.srArray[0]->sortingOrder, EarthSatellite::FRONT_ORDER);
    const glm::vec3 front = moon.GetTransform().Position();
    EXPECT_NEAR(front.x, 0.0f, 0.05f);
    EXPECT_TRUE(Grey(run.PixelAt(front))) << "the moon over the globe";

    // Put behind the globe's middle, it is hidden there while ordered behind.
    moon.SetEnabled(false);
    // The moon's own component has to be off by now, or its update could put the order and scale
    // set here back to match its angle.
    moon.GetTransform().SetPosition({0.0f, front.y, 3.0f});
    moon.GetTransform().SetLocalScale(glm::vec3(EarthSatellite::BASE_SCALE));
    moon.SetSortingOrder(false);
    const engine::Color behind = run.PixelAt({0.0f, front.y, 0.0f});
    EXPECT_FALSE(Grey(behind)) << behind.r << " " << behind.g << " " << behind.b;
    EXPECT_GT(behind.b + behind.g, 0.5f) << "the globe's sea or land";
    // Position and scale stay as they were, so the change in the picture comes from the sorting
    // order alone and not from depth.
    moon.SetSortingOrder(true);
    EXPECT_TRUE(Grey(run.PixelAt({0.0f, front.y, 0.0f})));
}

TEST(EarthScene, TheToolBarHidesTheTitleAndDrawsTheMofliBlack)
{
    EarthRun run;
    ExpectNameAndColourButtonsAct(run, {"Earth/Mofli"});
}
