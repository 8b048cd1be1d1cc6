/*
 * Holds the straw, taps the menu and tilts the device in the Juice card, then checks the drinking
 * stages, the sound, the level of the juice and the ice cubes. Each JuiceRun loads the scene anew,
 * and most tests let it reach play first. Holding the straw moves JuiceMain through its stages and
 * drains the glass, and the release or a spill settles the result. Tilt goes in as acceleration,
 * is filtered frame by frame and sets the surface, the gravity and the lift on the cubes. Many
 * numbers are exact frame counts at 60 to the second, so an added frame can move a test across a
 * limit.
 */
#include "cards/Juice/Juice.h"

#include "cards/Juice/JuiceIce.h"
#include "cards/Juice/JuiceMain.h"
#include "cards/Juice/JuiceMenu.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "tests/cards/ManagedChannel.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using State = JuiceMain::State;

struct JuiceRun : CardSceneRun
{
    JuiceMain* main = nullptr;

    // With play false it returns right after loading, for looking at the card before play begins;
    // the language is then not set either.
    explicit JuiceRun(bool play = true)
    {
        // Injected input is not part of the scene, so a tilt left by an earlier test is replaced
        // by an upright device before the new scene reads it.
        engine::Input::InjectAcceleration(glm::vec3(0.0f, -1.0f, 0.0f));
        EXPECT_TRUE(loader.LoadScene("Juice"));
        main = JuiceMain::Instance.Get();
        // The juice is drawn through the glass's inside, baked again whenever it moves, and no test reads its
        // picture: the road's screenshot shows it.
        if (main && main->liquid)
            main->liquid->SetEnabled(false);
        if (!play)
            return;
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        // The spoken clips are chosen by language, and the tests expect names that end in "_jp".
        LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
    }
    static glm::vec3 Straw() { return {2.3f, 3.5f, 0.0f}; }
    static glm::vec3 MenuButton() { return engine::FindGameObject("MenuButton")->GetTransform().Position(); }
    int MofliLook() const { return main->aos->CurObjIndex(); }
    int StrawLook() const { return main->strawaos->CurObjIndex(); }
    // Holds the straw for that many frames, the press's own frame included, and lets go.
    void Sip(int frames)
    {
        Touch(1, engine::TouchAction::Down, Straw());
        // The press already ran one frame, so Sip(84) runs 1 + 83 before the release.
        app.RunFrames(frames - 1);
        Touch(1, engine::TouchAction::Up, Straw());
    }
    // Slurp, gurgle and spoken line share one handle in JuiceMain, so this also shows that a new
    // sound took the place of the last.
    std::string Sounding() const { return SoundingOn(main->drinkHandle); }
    engine::Rigidbody2D& Ice(int i) const
    {
        return *engine::FindGameObject("Ice" + std::to_string(i))->GetComponent<engine::Rigidbody2D>();
    }
    // Holds the device this way long enough for the filtered tilt to settle.
    void Tilt(glm::vec3 acceleration)
    {
        engine::Input::InjectAcceleration(acceleration);
        // Each frame leaves 95 % of the remaining difference. After 200 frames that is about
        // 0.00004 of it, well inside the tolerance of 0.001 used on directions.
        app.RunFrames(200);
    }
    // Brings the angle into the range from -180 to 180, so 330 is read as -30.
    float SurfaceDegrees() const { return std::remainder(main->liquid->GetTransform().EulerAngles().z, 360.0f); }
};

constexpr int SECOND = 60;

} // namespace

TEST(JuiceMain, LetGoInTimeTheMofliIsDelightedHeldTooLongItSpills)
{
    struct Case
    {
        int frames;
        State state;
        const char* line;
    };
    // The two lengths lie 6 frames on either side of 90, the 1.5 s that three stages of half a
    // second take.
    for (const Case& c : {Case{84, State::Success, "success_jp"}, Case{96, State::Fail, "fail_jp"}})
    {
        JuiceRun run;
        engine::CaptureLog log;
        run.Touch(1, engine::TouchAction::Down, JuiceRun::Straw());
        EXPECT_EQ(run.main->CurrentState, State::Drink1);
        EXPECT_EQ(run.Sounding(), "slurp");
        run.app.RunFrames(40);
        EXPECT_EQ(run.main->CurrentState, State::Drink2) << "one stage each half second";
        EXPECT_EQ(run.MofliLook(), 2);
        EXPECT_EQ(run.StrawLook(), 2);
        // The 42 are the press, the 40 frames above and the release: 1 + 40 + 42 + 1 makes 84 in
        // the first case.
        run.app.RunFrames(c.frames - 42);
        run.Touch(1, engine::TouchAction::Up, JuiceRun::Straw());
        EXPECT_EQ(run.main->CurrentState, c.state) << c.frames << " frames";
        EXPECT_EQ(run.MofliLook(), static_cast<int>(c.state));
        EXPECT_EQ(run.StrawLook(), 0);
        EXPECT_EQ(run.Sounding(), std::string(c.line)) << "in place of the slurp";
        auto* spill = run.main->failJuice.Get();
        EXPECT_EQ(spill->GetGameObject().ActiveSelf(), c.state == State::Fail);
        if (c.state == State::Fail)
        {
            EXPECT_EQ(spill->seqObjName, "play");
            // Spilling does not need the glass to be empty; juice is left in it.
            EXPECT_GT(run.main->LiquidRate, 0.0f);
        }
        // Delighted for a second, spilled for two, then back to normal with the spill gone.
        const int rest = c.state == State::Success ? SECOND : 2 * SECOND;
        // Looks 12 frames before the end of the rest and, after 24 more, 12 frames past it. The
        // margin is needed because a spill begins while the straw is still held, so its two
        // seconds have started some frames before the release.
        run.app.RunFrames(rest - 12);
        EXPECT_EQ(run.main->CurrentState, c.state);
        run.app.RunFrames(24);
        EXPECT_EQ(run.main->CurrentState, State::Normal);
        EXPECT_EQ(run.MofliLook(), 0);
        EXPECT_FALSE(spill->GetGameObject().ActiveSelf());
        CardSceneRun::ExpectNoErrors(log);
    }
}

TEST(JuiceMain, ATouchWhileSpilledIsIgnoredAndItsReleaseGivesNothing)
{
    JuiceRun run;
    // 100 frames are past the 90 that lead to a spill.
    run.Sip(100);
    ASSERT_EQ(run.main->CurrentState, State::Fail);
    run.app.RunFrames(10);
    // The counts run on from earlier sips, so the sip below is judged by their staying the same.
    const int lines = CardSceneRun::PlayedCount("success") + CardSceneRun::PlayedCount("slurp");
    // Ends well inside the two seconds of the spill, so the state has no reason of its own to
    // change meanwhile.
    run.Sip(20);
    EXPECT_EQ(run.main->CurrentState, State::Fail);
    EXPECT_EQ(run.MofliLook(), static_cast<int>(State::Fail));
    EXPECT_EQ(CardSceneRun::PlayedCount("success") + CardSceneRun::PlayedCount("slurp"), lines);
    EXPECT_EQ(run.Sounding(), "fail_jp");
}

TEST(JuiceMain, AnEmptyGlassNeverSpillsTheGurgleLoopsUntilTheReleaseIsASuccess)
{
    JuiceRun run;
    engine::CaptureLog log;
    // Two sips of 83 frames of drinking each and a third: the glass is empty after 200 frames of drinking.
    run.Sip(84);
    // Starts while the delight over the first sip is still on. That does not block drinking, as a
    // spill does, and both sips stay under the 90 frames that would spill.
    run.Sip(84);
    run.Touch(1, engine::TouchAction::Down, JuiceRun::Straw());
    run.app.RunFrames(31); // 198 frames of drinking
    EXPECT_GT(run.main->LiquidRate, 0.0f);
    EXPECT_FALSE(run.main->noWater);
    EXPECT_EQ(run.Sounding(), "slurp");
    // Goes from 198 to 201 frames of drinking, just past the 200 that empty the glass.
    run.app.RunFrames(3);
    EXPECT_EQ(run.main->LiquidRate, 0.0f);
    EXPECT_TRUE(run.main->noWater);
    EXPECT_EQ(run.Sounding(), "gurgle");
    // Kept as it is, because only its standing still matters and not which stage it is.
    const State stage = run.main->CurrentState;
    // Time enough for ten more stages of half a second if they still advanced.
    run.app.RunFrames(5 * SECOND);
    EXPECT_EQ(run.main->CurrentState, stage) << "no further stage, so no spill";
    EXPECT_EQ(run.Sounding(), "gurgle") << "loops far past its 0.56 s";
    run.Touch(1, engine::TouchAction::Up, JuiceRun::Straw());
    // Far longer than a hold that would spill a filled glass, yet the release counts as in time.
    EXPECT_EQ(run.main->CurrentState, State::Success);
    EXPECT_EQ(run.Sounding(), "success_jp");

    // The next sip of an empty glass gurgles at once.
    run.app.RunFrames(2 * SECOND);
    // Two seconds have ended the delight, so this sip starts from the normal state with the glass
    // still empty.
    run.Touch(1, engine::TouchAction::Down, JuiceRun::Straw());
    EXPECT_EQ(run.Sounding(), "gurgle");
    run.Touch(1, engine::TouchAction::Up, JuiceRun::Straw());
    CardSceneRun::ExpectNoErrors(log);
}

TEST(JuiceMenu, DuringSuccessItRecoloursRefillsAndTheNextSipSlurpsAgain)
{
    JuiceRun run;
    engine::CaptureLog log;
    // Emptied by hand to spare 200 frames of drinking; the second that follows lets the drawn
    // surface sink to the new level.
    run.main->LiquidRate = 0.0f;
    run.app.RunFrames(SECOND);
    // The empty glass is noticed while drinking, so a sip is needed before noWater is set. Thirty
    // frames end in Success.
    run.Sip(30);
    ASSERT_TRUE(run.main->noWater);
    ASSERT_EQ(run.main->CurrentState, State::Success);
    // Noted before the tap, since refilling moves the surface.
    const float emptyY = run.main->liquid->GetTransform().Position().y;

    run.Tap(JuiceRun::MenuButton());
    EXPECT_EQ(run.main->CurrentJuiceType, JuiceType::Purple);
    // The rate jumps to full at once, while the drawn surface follows over time and is looked at a
    // second later.
    EXPECT_EQ(run.main->LiquidRate, 1.0f);
    EXPECT_FALSE(run.main->noWater);
    EXPECT_EQ(run.main->cupaos->CurObjIndex(), 1);
    const engine::Color purple = run.main->juiceColors[1];
    EXPECT_EQ(run.main->liquid->sharedMaterial->MainColor(), purple);
    // Glass and spill have materials of their own, and both must take the new colour.
    EXPECT_EQ(run.main->failJuiceMat->MainColor(), purple);
    run.app.RunFrames(SECOND);
    EXPECT_NEAR(run.main->liquid->GetTransform().Position().y, JuiceMain::LiquidTop, 0.02f) << "filled up";
    EXPECT_LT(emptyY, JuiceMain::LiquidBottom + 0.1f);

    run.Touch(1, engine::TouchAction::Down, JuiceRun::Straw());
    EXPECT_EQ(run.Sounding(), "slurp");
    // Held on to a spill, which shows the new colour.
    run.app.RunFrames(2 * SECOND);
    // The spill came after 1.5 s of holding and lasts two seconds, so it is still on show here and
    // 20 frames later.
    ASSERT_EQ(run.main->CurrentState, State::Fail);
    run.app.RunFrames(20);
    const auto shot = run.Shot();
    const glm::vec2 at = CardSceneRun::Pixel({4.3f, 2.85f, 0.0f});
    // Compared by limits and not exactly: high red and blue with little green tell purple from
    // orange, which has little blue.
    const engine::Color pixel = shot->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(pixel.r, 0.8f);
    EXPECT_LT(pixel.g, 0.3f);
    EXPECT_GT(pixel.b, 0.6f) << "the spill is purple, not the first orange";
    run.Touch(1, engine::TouchAction::Up, JuiceRun::Straw());
    CardSceneRun::ExpectNoErrors(log);
}

TEST(JuiceMain, FlavoursGoRoundOrangePurpleGreen)
{
    JuiceRun run;
    struct Case
    {
        JuiceType from;
        JuiceType to;
    };
    // The last case starts from 7, which is none of the three flavours, and must land on orange
    // and not run on to a cup that does not exist.
    for (const Case& c :
         {Case{JuiceType::Orange, JuiceType::Purple}, Case{JuiceType::Purple, JuiceType::Green},
          Case{JuiceType::Green, JuiceType::Orange}, Case{static_cast<JuiceType>(7), JuiceType::Orange}})
    {
        run.main->CurrentJuiceType = c.from;
        // Set beforehand so that its being cleared can be seen.
        run.main->noWater = true;
        run.main->NextJuiceType();
        EXPECT_EQ(run.main->CurrentJuiceType, c.to);
        EXPECT_EQ(run.main->cupaos->CurObjIndex(), static_cast<int>(c.to));
        EXPECT_FALSE(run.main->noWater);
    }
}

TEST(JuiceMain, TheSurfaceStaysLevelAsTheDeviceTilts)
{
    struct Case
    {
        glm::vec3 acceleration;
        glm::vec2 direction; // the settled, filtered tilt, pointing down the screen
        float degrees;
    };
    // The angle is that of x against the size of y: 0.5 and 0.866 give 30 degrees. In the fifth
    // case x and y are equally large, and scaled to length 1 they become 0.7071 each, which gives
    // 45 degrees to the left.
    for (const Case& c :
         {Case{{0.0f, -1.0f, 0.0f}, {0.0f, -1.0f}, 0.0f}, Case{{0.5f, -0.8660254f, 0.0f}, {0.5f, -0.8660254f}, 30.0f},
          Case{{-0.5f, -0.8660254f, 0.0f}, {-0.5f, -0.8660254f}, -30.0f},
          Case{{0.5f, 0.8660254f, 0.0f}, {0.5f, -0.8660254f}, 30.0f},     // upside down: mirrored
          Case{{-0.7f, 0.7f, -0.1f}, {-0.7071068f, -0.7071068f}, -45.0f}, // z is left out
          Case{{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, 90.0f}})
    {
        JuiceRun run;
        run.Tilt(c.acceleration);
        // Turned so that y points down, as the card does for an upside-down device, and scaled to
        // length 1 to compare directions alone.
        const glm::vec2 v = glm::normalize(glm::vec2(run.main->gravity.x, -std::abs(run.main->gravity.y)));
        EXPECT_NEAR(v.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(v.y, c.direction.y, 1e-3f);
        EXPECT_NEAR(run.SurfaceDegrees(), c.degrees, 0.1f) << c.acceleration.x << "," << c.acceleration.y;
        // The lift direction is the opposite of the tilt. The side direction stands at right
        // angles to it, so its x equals the y of up.
        EXPECT_NEAR(run.main->up.x, -c.direction.x, 1e-3f);
        EXPECT_NEAR(run.main->up.y, -c.direction.y, 1e-3f);
        EXPECT_NEAR(run.main->side.x, -c.direction.y, 1e-3f);
        const glm::vec3 g = engine::Physics3D::Gravity();
        // The strength is 9.81 whatever the length of the tilt; only the direction follows the
        // device.
        EXPECT_NEAR(g.x, c.direction.x * 9.81f, 1e-2f);
        EXPECT_NEAR(g.y, c.direction.y * 9.81f, 1e-2f);
        EXPECT_EQ(g.z, 0.0f);
    }
}

TEST(JuiceMain, TheTiltIsFilteredAndShownInTheDebugText)
{
    JuiceRun run;
    // One frame moves the filtered tilt 5 % of the way to the device's.
    run.main->gravity = {0.0f, -1.0f};
    engine::Input::InjectAcceleration(glm::vec3(3.0f, 0.0f, 0.0f));
    run.app.Frame();
    // An acceleration of length 3 counts as length 1: x goes from 0 to 0.05 × 1, and y from -1 to
    // -0.95. Taken at full length it would give 0.15.
    EXPECT_NEAR(run.main->gravity.x, 0.05f, 1e-6f);
    EXPECT_NEAR(run.main->gravity.y, -0.95f, 1e-6f);

    engine::Text& text = *run.main->debugText;
    struct Case
    {
        glm::vec2 vector;
        const char* shown;
        float degrees;
    };
    // A y above zero is turned down, while 0 and -0 keep their sign in the text. With y at zero,
    // -1 and 1 both give 90, which is the same line as -90, and a vector of no length gives 0 and
    // not an undefined angle.
    for (const Case& c :
         {Case{{0.5f, -0.8660254f}, "gravity:0.5,-0.8660254", 30.0f},
          Case{{0.5f, 0.8660254f}, "gravity:0.5,-0.8660254", 30.0f},
          Case{{0.1f, -0.2f}, "gravity:0.1,-0.2", 26.565051f}, Case{{-1.0f, 0.0f}, "gravity:-1,0", 90.0f},
          Case{{1.0f, -0.0f}, "gravity:1,-0", 90.0f}, Case{{0.0f, 0.0f}, "gravity:0,0", 0.0f}})
    {
        // Called directly, past the filter, so that the text shows exactly this vector.
        run.main->SetGravityDirection(c.vector);
        EXPECT_EQ(text.text, c.shown);
        EXPECT_NEAR(run.SurfaceDegrees(), c.degrees, 1e-3f) << c.shown;
        EXPECT_GE(run.SurfaceDegrees(), -90.0f);
        EXPECT_LE(run.SurfaceDegrees(), 90.0f);
    }
}

TEST(JuiceMain, LyingFlatTheJuiceStillFallsDownTheScreen)
{
    JuiceRun run;
    // Flat on a table the device reports no tilt at all, and the filtered tilt dies away to nothing.
    run.Tilt({0.0f, 0.0f, -1.0f});
    run.app.RunFrames(600);
    // A vector this short has no usable direction, so straight down is taken in its place and up
    // becomes (0, 1).
    EXPECT_LT(glm::length(run.main->gravity), JuiceMain::MIN_LENGTH);
    EXPECT_NEAR(run.main->up.y, 1.0f, 1e-6f);
    EXPECT_EQ(engine::Physics3D::Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    // So the cubes still float.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(run.Ice(i).GetTransform().Position().y, JuiceMain::LiquidTop - 1.0f) << i;
}

TEST(JuiceMain, TheDeviceTiltLeavesWithTheScene)
{
    JuiceRun run;
    run.Tilt({1.0f, -0.2f, 0.0f});
    // The tilt scaled to length 1 has an x of about 0.98, which gives 9.6 of the 9.81.
    EXPECT_GT(engine::Physics3D::Gravity().x, 9.0f);
    // Physics gravity belongs to no scene, so it would stay tilted for the next card unless this
    // one put it back.
    ASSERT_TRUE(run.loader.LoadScene("Demo"));
    run.app.RunFrames(2);
    EXPECT_EQ(JuiceMain::Instance.Get(), nullptr);
    EXPECT_EQ(engine::Physics3D::Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
}

TEST(JuiceMain, TheCubesAreHeldUntilPlay)
{
    // Stops before play, where the cubes must not fall yet.
    JuiceRun run(false);
    run.app.RunFrames(3);
    // Guards the check below: if three frames were enough to reach play, frozen cubes would prove
    // nothing.
    ASSERT_NE(ContentManager::Instance()->CurrentState(), ContentEntireState::Play);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.Ice(i).Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    ASSERT_TRUE(run.RunUntilPlaying());
    const glm::vec3 landed = run.Ice(0).GetTransform().LocalPosition();
    EXPECT_NEAR(landed.x, -1.3f, 1e-3f) << "held where the scene put it";
    // The cubes are let go by the first frame after play begins, not by the change of state
    // itself.
    run.app.Frame();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.Ice(i).Constraints(), engine::RigidbodyConstraints2D::None);
}

TEST(JuiceMain, BuoyancyActsOnCubesUnderTheSurfaceOnly)
{
    struct Case
    {
        glm::vec3 tilt;
        glm::vec2 offset; // from the juice's surface point, along the screen
        bool pushed;
    };
    const glm::vec3 level(0.0f, -1.0f, 0.0f);
    const glm::vec3 leaning(0.5f, -0.8660254f, 0.0f);
    // The same depth of 0.05 gives different answers at x 0.5 and -0.5, because the band follows
    // the surface segment, which reaches to the right of the surface point but not that far to the
    // left.
    for (const Case& c : {Case{level, {-1.0f, -1.5f}, true}, Case{level, {0.5f, -0.2f}, true},
                          Case{level, {0.5f, -0.05f}, false}, // within the band under the surface line
                          Case{level, {0.5f, 0.0f}, false},   // on it
                          Case{level, {0.5f, 0.3f}, false},   // above it
                          Case{level, {-0.5f, -0.05f}, true}, // the band ends with the surface segment
                          Case{leaning, {0.25f, -1.2f}, true}, Case{leaning, {1.0f, 0.9f}, false}})
    {
        JuiceRun run;
        run.Tilt(c.tilt);
        // The other two cubes are taken out of the simulation, so they cannot bump into the
        // measured one.
        for (int i = 1; i < 3; ++i)
            run.Ice(i).SetSimulated(false);
        engine::Rigidbody2D& cube = run.Ice(0);
        // Without gravity and drag the lift is the only thing left that changes the cube's speed.
        cube.SetGravityScale(0.0f);
        cube.SetDrag(0.0f);
        const glm::vec2 surface(run.main->liquid->GetTransform().Position());
        const glm::vec3 at(surface + c.offset, 0.0f);
        // Held in place frame by frame; the velocity a step leaves is the force it was given, times the step.
        int steps = 0;
        glm::vec2 force(0.0f);
        // A frame may pass without a physics step, so up to 12 frames are allowed for two steps.
        // Only the second is measured, as the first may still carry what happened before the cube
        // was placed.
        for (int frame = 0; frame < 12 && steps < 2; ++frame)
        {
            cube.GetTransform().SetPosition(at);
            cube.SetVelocity({0.0f, 0.0f});
            cube.SetAngularVelocity(0.0f);
            const double before = engine::Time::physicsTime();
            run.app.Frame();
            // The step count rises only when physics time has moved, since the right-hand side is
            // skipped otherwise.
            if (engine::Time::physicsTime() != before && ++steps == 2)
                force = cube.Velocity() / engine::Time::physicsStep();
        }
        ASSERT_EQ(steps, 2);
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        if (!c.pushed)
        {
            EXPECT_EQ(force, glm::vec2(0.0f));
            continue;
        }
        // One frame's force, or two when a frame without a step came before.
        const glm::vec2 expected(run.main->up.x * 8.0f, run.main->up.y * 15.0f);
        const float frames = glm::length(force) / glm::length(expected);
        // The ratio has to be a whole number: a force of (0, 30) on the level is 2, the lift of
        // two frames gathered in one step.
        EXPECT_NEAR(frames, std::round(frames), 0.01f);
        EXPECT_GE(std::round(frames), 1.0f);
        EXPECT_NEAR(glm::dot(glm::normalize(force), glm::normalize(expected)), 1.0f, 1e-4f);
    }
}

TEST(JuiceIce, TwoCubesMeetingHardClinkOnceFromTheRightHandCube)
{
    struct Case
    {
        float speed;
        bool leftSounds;
        bool rightSounds;
        int clinks;
    };
    // The speed is that of the two cubes together, half from each. A clink needs more than 0.9 and
    // is there at 1.0. Taking the clips from the left cube changes nothing, while taking them from
    // the right one silences the hit, so the right one sounds it.
    for (const Case& c :
         {Case{1.0f, true, true, 1}, Case{0.9f, true, true, 0}, Case{1.0f, false, true, 1}, Case{1.0f, true, false, 0}})
    {
        JuiceRun run;
        // An empty glass: the cubes stand above the juice, where nothing lifts them.
        run.main->LiquidRate = 0.0f;
        run.app.RunFrames(SECOND);
        run.Ice(2).SetSimulated(false);
        engine::Rigidbody2D* cubes[2] = {&run.Ice(0), &run.Ice(1)};
        for (int i = 0; i < 2; ++i)
        {
            engine::Rigidbody2D& cube = *cubes[i];
            cube.SetGravityScale(0.0f);
            cube.SetDrag(0.0f);
            cube.SetAngularDrag(0.0f);
            // The centres start 2.0 apart and count as met below 1.05. At a joint speed of 0.9
            // that takes about 1.06 s, inside the two seconds run below.
            cube.GetTransform().SetPosition({i == 0 ? -1.2f : 0.8f, 0.0f, 0.0f});
            cube.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
            cube.SetAngularVelocity(0.0f);
            cube.SetVelocity({(i == 0 ? 0.5f : -0.5f) * c.speed, 0.0f});
            if (!(i == 0 ? c.leftSounds : c.rightSounds))
                cube.GetComponent<JuiceIce>()->conflictClips.clear();
        }
        const int before = CardSceneRun::PlayedCount("clink");
        run.app.RunFrames(2 * SECOND);
        // Without this, the silent cases would also pass if the cubes had never touched.
        EXPECT_LT(cubes[1]->GetTransform().Position().x - cubes[0]->GetTransform().Position().x, 1.05f) << "met";
        EXPECT_EQ(CardSceneRun::PlayedCount("clink") - before, c.clinks) << c.speed;
    }
}

TEST(JuiceIce, KnockingOnTheGlassIsSilent)
{
    JuiceRun run;
    run.main->LiquidRate = 0.0f;
    run.app.RunFrames(SECOND);
    for (int i = 1; i < 3; ++i)
        run.Ice(i).SetSimulated(false);
    engine::Rigidbody2D& cube = run.Ice(0);
    cube.SetGravityScale(0.0f);
    cube.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    // Three times the speed at which two cubes clink, so the silence is due to the glass and not
    // to a soft knock.
    cube.SetVelocity({-3.0f, 0.0f});
    const int before = CardSceneRun::PlayedCount("clink");
    run.app.RunFrames(SECOND);
    // Shows that the cube did reach the wall, without which the silence would mean nothing.
    EXPECT_LT(cube.GetTransform().Position().x, -1.6f) << "at the wall";
    EXPECT_EQ(CardSceneRun::PlayedCount("clink"), before);
}

TEST(JuiceScene, NameAndColourButtonsActOnTheCard)
{
    // Begins before the scene is loaded, so errors logged while loading count as well.
    engine::CaptureLog log;
    JuiceRun run;
    CardSceneRun::ExpectNoErrors(log);
    ExpectNameAndColourButtonsAct(run, {"Mofli", "Straw", "Glass", "MenuButton"});
}
