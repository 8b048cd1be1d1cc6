/*
 * Runs the magnifying glass scene and checks how the glass, its second camera, the insects and the
 * mascot react to each other. Each test builds a LoupeRun, which loads the scene, waits for play
 * and looks up the objects. The test then sends touches or calls a handler directly, lets frames
 * pass where the effect needs them, and reads back a pose, a sequence name, a camera position or a
 * pixel. The random source is shared by the whole process, so the fixture resets it when a test
 * ends.
 */
#include "cards/Loupe/LoupeBug.h"
#include "cards/Loupe/LoupeLens.h"
#include "cards/Loupe/LoupeMain.h"
#include "cards/Loupe/LoupeMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxSoundClip.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The pointers refer to objects of the loaded scene and are not owned here. They stay null when
// the scene has no such object, so a test asserts what it needs before using it.
struct LoupeRun : CardSceneRun
{
    LoupeMain* glass = nullptr;
    LoupeMofli* mofli = nullptr;
    std::vector<LoupeBug*> bugs;

    LoupeRun()
    {
        EXPECT_TRUE(loader.LoadScene("Loupe"));
        EXPECT_TRUE(RunUntilPlaying());
        // The lookups below come after these frames, so they see the scene once it has settled
        // into play.
        app.RunFrames(10);
        glass = engine::FindObjectOfType<LoupeMain>();
        mofli = engine::FindObjectOfType<LoupeMofli>();
        bugs = engine::FindObjectsOfType<LoupeBug>();
    }
    // A scripted source left in place would feed its draws to the next test.
    ~LoupeRun() { engine::Random::Replace(nullptr); }

    // Moves body and transform together, so that neither brings the old place back in the next
    // frame, and stops the body so that it does not drift on from there.
    void PlaceGlass(glm::vec2 at)
    {
        glass->GetRigidbody2D()->SetPosition(at);
        glass->GetRigidbody2D()->SetVelocity(glm::vec2(0.0f));
        glass->GetTransform().SetPosition({at, 0.0f});
    }
    glm::vec3 CameraPosition() const { return glass->adultcam->GetTransform().Position(); }
    int Pose() const { return glass->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    ActiveObjectSelector& Creatures() const { return *glass->bugmofli->GetComponent<ActiveObjectSelector>(); }
    // The name says which sequence was chosen last, not whether it runs; tests that care also read
    // isPlaying.
    static std::string Sequence(const LoupeBug& bug)
    {
        return bug.GetComponent<SequencialObjectController>()->seqObjName;
    }
    glm::vec3 At(const LoupeBug& bug) const { return bug.GetTransform().Position(); }
};

// Compares channel by channel and ignores alpha. The tolerance is about 15 steps of a 255-step
// channel: a difference of 15 (0.059) passes and one of 16 (0.063) fails.
bool Near(engine::Color a, engine::Color b)
{
    constexpr float TOLERANCE = 0.06f;
    return std::abs(a.r - b.r) < TOLERANCE && std::abs(a.g - b.g) < TOLERANCE && std::abs(a.b - b.b) < TOLERANCE;
}

} // namespace

TEST(LoupeMain, TheSecondCameraStandsOverTheMatchingPointOfTheCopy)
{
    LoupeRun run;
    ASSERT_NE(run.glass, nullptr);
    ASSERT_TRUE(run.glass->adultcam);
    struct Case
    {
        glm::vec2 glass;
        glm::vec3 camera;
    };
    // The camera moves two units for each unit of the glass, starting from x = 35: glass (1, 2)
    // gives 35 + 2 * 1 = 37 and 2 * 2 = 4. The depth stays at -10.
    for (const Case& c : {Case{{0.0f, 0.0f}, {35.0f, 0.0f, -10.0f}}, Case{{1.0f, 2.0f}, {37.0f, 4.0f, -10.0f}},
                          Case{{-3.0f, -1.5f}, {29.0f, -3.0f, -10.0f}}})
    {
        SCOPED_TRACE(testing::Message() << c.glass.x << ", " << c.glass.y);
        run.PlaceGlass(c.glass);
        run.app.Frame();
        EXPECT_LT(glm::distance(run.CameraPosition(), c.camera), 1e-4f);
    }
}

TEST(LoupeMain, PickingUpShowsTheHeldPoseAndTheDrawnCreatureWhichMayRepeat)
{
    LoupeRun run;
    ASSERT_EQ(run.Creatures().objArray.size(), 3u);
    EXPECT_EQ(run.Pose(), LoupeMain::POSE_REST);
    const glm::vec3 at = run.glass->GetTransform().Position();
    // Unit draws picking creatures 2, 2 and 0 of three.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.9, 0.1}));
    // A draw is scaled by the three creatures and cut down: 0.9 * 3 = 2.7 gives 2, and 0.1 * 3 =
    // 0.3 gives 0. The second 2 shows that the creature already on view is not excluded.
    for (const int expected : {2, 2, 0})
    {
        SCOPED_TRACE(expected);
        run.Touch(1, engine::TouchAction::Down, at);
        EXPECT_EQ(run.Pose(), LoupeMain::POSE_HELD);
        EXPECT_EQ(run.Creatures().CurObjIndex(), expected);
        // Checks the objects themselves as well as the index, so a creature left on from an
        // earlier pick-up would be noticed.
        for (std::size_t i = 0; i < run.Creatures().objArray.size(); ++i)
            EXPECT_EQ(run.Creatures().objArray[i]->ActiveSelf(), static_cast<int>(i) == expected);
        run.Touch(1, engine::TouchAction::Up, at);
        EXPECT_EQ(run.Pose(), LoupeMain::POSE_REST);
        EXPECT_EQ(run.Creatures().CurObjIndex(), expected) << "the creature stays until the next pick-up";
    }
}

TEST(LoupeMain, TheGlassFollowsTheFingerAndTheCameraFollowsTheGlass)
{
    LoupeRun run;
    const glm::vec3 from = run.glass->GetTransform().Position();
    const glm::vec3 to = from + glm::vec3(-2.0f, 3.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, from);
    for (int i = 1; i <= 10; ++i)
        run.Touch(1, engine::TouchAction::Move, from + (to - from) * (i / 10.0f));
    // The glass may trail the finger, so it gets time to catch up and a tolerance of 0.2 units.
    run.app.RunFrames(30);
    EXPECT_LT(glm::distance(run.glass->GetTransform().Position(), to), 0.2f);
    run.Touch(1, engine::TouchAction::Up, to);
    run.app.RunFrames(30);
    // Measured from where the glass really is, not from the finger's target, so the distance it
    // still lags does not count against the camera.
    EXPECT_LT(glm::distance(run.CameraPosition(), LoupeMain::CameraPosition(run.glass->GetTransform().Position())),
              1e-4f);
}

TEST(LoupeBug, PressAndReleaseWiggleOnlyWhileTheMascotIsNormal)
{
    LoupeRun run;
    ASSERT_GE(run.bugs.size(), 3u);
    struct Case
    {
        LoupeMofliState state;
        bool press;
        std::string before;
        std::string after;
    };
    // In the LOOKING rows before and after are equal: the handler has to leave the sequence alone,
    // whichever one is set.
    for (const Case& c :
         {Case{LoupeMofliState::NORMAL, true, "normal", "move"}, Case{LoupeMofliState::NORMAL, false, "move", "normal"},
          Case{LoupeMofliState::LOOKING, true, "normal", "normal"},
          Case{LoupeMofliState::LOOKING, false, "move", "move"}})
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << (c.press ? " press" : " release"));
        LoupeBug& bug = *run.bugs.front();
        // The starting sequence is set directly, so each row is independent of what the row before
        // it left behind.
        bug.PlaySequence(c.before == "move" ? LoupeBug::SEQ_MOVE : LoupeBug::SEQ_NORMAL);
        run.mofli->state = c.state;
        engine::PointerEventData event;
        if (c.press)
            bug.OnTouchBegan(event);
        else
            bug.OnTouchEnd(event);
        EXPECT_EQ(LoupeRun::Sequence(bug), c.after);
    }
}

TEST(LoupeMofli, ATapSetsEveryInsectMovingAndTheNextStopsThem)
{
    LoupeRun run;
    // The mascot drives the insects through its own list. One missing from that list would never
    // be told to move or stop.
    ASSERT_EQ(run.mofli->bug.size(), run.bugs.size());
    const glm::vec3 mascot = run.mofli->GetTransform().Position();
    run.Tap(mascot);
    EXPECT_EQ(run.mofli->state, LoupeMofliState::LOOKING);
    EXPECT_EQ(run.mofli->aos->CurObjIndex(), LoupeMofli::POSE_LOOKING);
    for (const LoupeBug* bug : run.bugs)
    {
        EXPECT_EQ(LoupeRun::Sequence(*bug), "move");
        EXPECT_TRUE(bug->GetComponent<SequencialObjectController>()->isPlaying);
    }

    // A touched insect keeps moving while the mascot looks.
    LoupeBug& touched = *run.bugs.front();
    run.Tap(run.At(touched), 2);
    // Leaves time for a late effect of the release to show before the sequence is read.
    run.app.RunFrames(20);
    EXPECT_EQ(LoupeRun::Sequence(touched), "move");
    EXPECT_TRUE(touched.GetComponent<SequencialObjectController>()->isPlaying);

    run.Tap(mascot);
    EXPECT_EQ(run.mofli->state, LoupeMofliState::NORMAL);
    EXPECT_EQ(run.mofli->aos->CurObjIndex(), LoupeMofli::POSE_NORMAL);
    for (const LoupeBug* bug : run.bugs)
        EXPECT_EQ(LoupeRun::Sequence(*bug), "normal");

    // Press and release are sent separately here, because the wiggle has to be seen between them.
    run.Touch(2, engine::TouchAction::Down, run.At(touched));
    EXPECT_EQ(LoupeRun::Sequence(touched), "move") << "a press wiggles it again";
    run.Touch(2, engine::TouchAction::Up, run.At(touched));
    EXPECT_EQ(LoupeRun::Sequence(touched), "normal");
}

TEST(LoupeLens, TheLensShowsTheInsectUnderItsCentreTwiceAsLarge)
{
    LoupeRun run;
    LoupeBug* ladybug = nullptr;
    for (LoupeBug* bug : run.bugs)
        if (bug->GetGameObject().Name() == "Ladybug")
            ladybug = bug;
    ASSERT_NE(ladybug, nullptr);
    const glm::vec3 centre = run.At(*ladybug);
    // With the glass centred on the ladybug, offsets from the insect are also offsets from the
    // middle of the lens.
    run.PlaceGlass(glm::vec2(centre));
    const auto shot = run.Shot();
    ASSERT_NE(shot, nullptr);
    const auto pixel = [&shot](glm::vec3 world)
    {
        const glm::vec2 p = CardSceneRun::Pixel(world);
        return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const engine::Color red{0xe6 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1.0f};
    const engine::Color meadow{0xbf / 255.0f, 0xe8 / 255.0f, 0xa6 / 255.0f, 1.0f};
    // The shell's radius is half a unit in the picture and a whole unit on the lens.
    EXPECT_TRUE(Near(pixel(centre + glm::vec3(0.0f, -0.2f, 0.0f)), red));
    // This point lies about 0.78 from the centre (0.75 across, 0.2 down): outside the shell at its
    // normal radius of 0.5, inside it at the doubled radius of 1.
    EXPECT_TRUE(Near(pixel(centre + glm::vec3(0.75f, -0.2f, 0.0f)), red)) << "enlarged: red reaches 0.75 off";
    // About 1.41 from the centre, beyond even the doubled shell, so the background has to show.
    // This bounds the enlargement from above.
    EXPECT_TRUE(Near(pixel(centre + glm::vec3(1.4f, -0.2f, 0.0f)), meadow));
}

TEST(LoupeLens, ALensWithoutACameraTargetLogsOneError)
{
    LoupeRun run;
    engine::Log::SetEnabled(true);
    // The capture starts before the lens exists, so an error raised while the component is being
    // added counts too.
    engine::CaptureLog log;
    engine::GameObject& lens = run.app.ActiveScene().CreateObject("LooseLens");
    lens.AddComponent<engine::MeshRenderer>();
    lens.AddComponent<LoupeLens>();
    // Several frames, so that an error repeated each frame would push the count above one.
    run.app.RunFrames(3);
    int errors = 0;
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
        {
            ++errors;
            EXPECT_NE(record.message.find("LooseLens"), std::string::npos) << record.message;
        }
    EXPECT_EQ(errors, 1);
}
