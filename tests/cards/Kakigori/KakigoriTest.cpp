/*
 * Loads the Kakigori scene, drives it with simulated touches, direct calls and stepped frames, and
 * checks what the card shows, plays and stores. The tests follow one loop: turning the crank adds
 * to a rotation total, a full cup slides the card to the eating side, pours and bites change the
 * cup and the mascot, and the finishing tap slides the card back. Since state changes are reserved
 * and carried out on later frames, most checks come after a stepped frame. Several tests write
 * fields such as the rotation total or a threshold directly, to reach a case without playing up to
 * it.
 */
#include "cards/Kakigori/KakigoriHandle.h"
#include "cards/Kakigori/KakigoriIce.h"
#include "cards/Kakigori/KakigoriMain.h"
#include "cards/Kakigori/KakigoriMofli.h"
#include "cards/Kakigori/KakigoriSyrup.h"
#include "cards/Kakigori/KakigoriUtsuwa.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxRotationSnap.h"
#include "touch/vyx/VyxSoundClip.h"
#include "touch/vyx/VyxSoundGeneral.h"
#include "touch/vyx/VyxSoundLanguage.h"
#include "touch/vyx/VyxSpriteSwap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using State = KakigoriMain::State;
using Syrup = KakigoriMain::SyrupType;
using Mode = KakigoriMofli::Mode;

// Each instance loads its own scene and looks up the five parts once. The raw pointers belong to
// that scene, so they are of use only while the run lives.
struct KakigoriRun : CardSceneRun
{
    KakigoriMain* main = nullptr;
    KakigoriHandle* crank = nullptr;
    KakigoriUtsuwa* cup = nullptr;
    KakigoriMofli* mofli = nullptr;
    KakigoriIce* ice = nullptr;

    // With play set to false the card is left at its fly-in, for a test that needs to see the
    // state before shaving begins. Otherwise the constructor steps through the fly-in and two
    // frames more, which gives the reserved Shaving state time to become the current one.
    explicit KakigoriRun(bool play = true)
    {
        EXPECT_TRUE(loader.LoadScene("Kakigori"));
        main = engine::FindObjectOfType<KakigoriMain>();
        crank = engine::FindObjectOfType<KakigoriHandle>();
        cup = engine::FindObjectOfType<KakigoriUtsuwa>();
        mofli = engine::FindObjectOfType<KakigoriMofli>();
        ice = engine::FindObjectOfType<KakigoriIce>();
        if (play)
        {
            EXPECT_TRUE(RunUntilPlaying());
            app.RunFrames(2);
        }
    }
    // The path has to lead to an existing object that the lookup can find, because the result is
    // used at once.
    static glm::vec3 At(const std::string& path) { return engine::FindGameObject(path)->GetTransform().Position(); }
    static KakigoriSyrup* Bottle(const std::string& name)
    {
        return engine::FindGameObject("ModeGroup/" + name)->GetComponent<KakigoriSyrup>();
    }
    // A running total since the sound manager began counting, so tests compare it before and after
    // an action instead of expecting a fixed number.
    static std::size_t OneShots()
    {
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
    // Inactive objects too: the root by name, the rest by its path below the root.
    static bool Shown(const std::string& path)
    {
        // The path needs a slash. Without one, find gives npos, the root name is the whole path
        // and slash + 1 wraps to 0, so the root would be searched for a descendant of its own
        // name.
        const std::size_t slash = path.find('/');
        engine::GameObject* root = engine::FindGameObject(path.substr(0, slash));
        engine::Transform* found = root ? root->GetTransform().Find(path.substr(slash + 1)) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found && found->GetGameObject().ActiveInHierarchy();
    }
    // Which of the cup's looks shows: "Empty", "Making/StageN" or "EatN".
    static std::string CupLook()
    {
        // Looks that show together are joined with a plus sign, as in "Empty+Eat0". A comparison
        // with a single name therefore also proves that the other looks are hidden.
        std::string shown;
        for (const char* look :
             {"Empty", "Making/Stage1", "Making/Stage2", "Making/Stage3", "Making/Stage4", "Eat0", "Eat1", "Eat2"})
            if (Shown(std::string("Cup/") + look))
                shown += (shown.empty() ? "" : "+") + std::string(look);
        return shown;
    }
    // Fills the cup with the crank at rest and lets the card slide to the eating side.
    void GoToEating()
    {
        // The whole needed rotation is reported in one call. With no finger on the crank there is
        // no release to wait for, so the slide can begin on a following frame.
        main->OnHandleRotate(main->needHandleRot);
        // The slide takes about 72 frames; the limit of 300 turns a stuck state into a failure
        // instead of an endless loop.
        for (int i = 0; i < 300 && main->currentState != State::Eating; ++i)
            app.Frame();
        // A fatal assertion leaves only this function, so a calling test still runs on after a
        // failure here.
        ASSERT_EQ(main->currentState, State::Eating);
    }
    // The point lies 1.6 units along the crank's own x axis, so it stays on the grip whatever
    // angle the crank has reached.
    glm::vec3 Grip() const { return crank->GetTransform().TransformPoint({1.6f, 0.0f, 0.0f}); }
};

// Adds one failure for each logged error, with its text, and lets the test go on. The capture must
// be created before the steps it is to watch.
void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

// The request to shave is made while the card still flies in, so it stays in reservedState and the
// current state remains None. The mascot starts in Shave mode, and carrying out the request leaves
// both it and the empty cup as they were.
TEST(KakigoriMain, ShavingWaitsForTheFlyInAndTheFirstShaveRequestChangesNothing)
{
    KakigoriRun run(false);
    ASSERT_NE(run.main, nullptr);
    run.app.Frame();
    EXPECT_EQ(run.main->reservedState, State::Shaving);
    EXPECT_EQ(run.main->currentState, State::None) << "flying in";
    EXPECT_EQ(run.mofli->currentMode(), Mode::Shave);
    EXPECT_TRUE(run.RunUntilPlaying());
    run.app.Frame();
    EXPECT_EQ(run.main->currentState, State::Shaving);
    EXPECT_TRUE(run.crank->IsEnabled());
    EXPECT_EQ(KakigoriRun::CupLook(), "Empty");
}

TEST(KakigoriHandle, TheFingerTurnsTheCrankAndBothDirectionsFillTheCup)
{
    KakigoriRun run;
    engine::CaptureLog log;
    const glm::vec3 pivot = run.crank->GetTransform().Position();
    // Gives the point on a circle of radius 1.6 round the crank's pivot, with the factor turning
    // degrees into radians. At 90 degrees the point is straight above the pivot.
    auto at = [&](float degrees)
    {
        const float r = degrees * 0.017453292f;
        return pivot + 1.6f * glm::vec3(std::cos(r), std::sin(r), 0.0f);
    };
    run.Touch(1, engine::TouchAction::Down, at(0.0f));
    ASSERT_TRUE(run.crank->IsGrabbed());
    // Eighteen moves of 20 degrees make one full turn. Each gets two frames, because the crank is
    // pulled along by physics and trails the finger.
    for (int step = 1; step <= 18; ++step)
    {
        run.Touch(1, engine::TouchAction::Move, at(20.0f * static_cast<float>(step)));
        run.app.RunFrames(2);
    }
    // Lets the crank catch up with the resting finger before the total is read.
    run.app.RunFrames(10);
    const float forward = run.main->totalHandleRot;
    EXPECT_GT(forward, 300.0f) << "a turn of the finger turns the crank about once";
    EXPECT_LT(forward, 420.0f);
    // The finger goes back from 360 to 180 degrees. The total adds sizes without their sign, so
    // about 180 more is expected; a signed sum would shrink instead.
    for (int step = 17; step >= 9; --step)
    {
        run.Touch(1, engine::TouchAction::Move, at(20.0f * static_cast<float>(step)));
        run.app.RunFrames(2);
    }
    run.app.RunFrames(10);
    EXPECT_GT(run.main->totalHandleRot, forward + 150.0f) << "turning back counts too";
    run.Touch(1, engine::TouchAction::Up, at(180.0f));
    EXPECT_FALSE(run.crank->IsGrabbed());
    EXPECT_EQ(run.main->currentState, State::Shaving);
    EXPECT_NE(KakigoriRun::CupLook(), "Empty");
    ExpectNoErrors(log);
}

TEST(KakigoriHandle, AChangeAcrossZeroReadsAsTheShortWayRound)
{
    KakigoriRun run;
    struct Case
    {
        float from, to, speed;
    };
    // The raw difference is brought to the nearer way round. From 5 to 355 it is 350, which reads
    // as -10; from 300 to 100 it is -200, which reads as 160.
    for (const Case& c : {Case{5, 355, -10}, Case{355, 5, 10}, Case{10, 40, 30}, Case{300, 100, 160}})
    {
        // Setting the angle and the remembered previous angle by hand fixes the change that the
        // next frame will measure, with no need for a finger or for physics to produce it.
        run.crank->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, c.to});
        run.crank->prevRotation = c.from;
        const float before = run.main->totalHandleRot;
        run.app.Frame();
        EXPECT_NEAR(run.crank->rotSpeed(), c.speed, 1e-3f) << c.from << " to " << c.to;
        EXPECT_NEAR(run.main->totalHandleRot - before, std::abs(c.speed), 1e-3f) << "through the scene's binding";
        EXPECT_NEAR(run.crank->prevRotation, c.to, 1e-3f);
    }
    const float before = run.main->totalHandleRot;
    // The change is 0.005, under the reporting limit of 0.01, so the total has to stay exactly
    // equal and not merely close.
    run.crank->prevRotation = run.crank->currentRotation() - 0.005f;
    run.app.Frame();
    EXPECT_EQ(run.main->totalHandleRot, before) << "a change of 0.01 or less is not reported";
}

TEST(KakigoriHandle, TheLagTorqueIsHeldWithinTheLimit)
{
    KakigoriRun run;
    struct Case
    {
        float angle, limit, torque;
    };
    // The torque is 70 times the angle, held between minus and plus the limit. An angle of 10
    // gives 700, which passes under a limit of 1000 but is cut to 200 under a limit of 200; an
    // angle of 2 gives 140 and is left alone.
    for (const Case& c : {Case{10, 200, 200}, Case{10, 1000, 700}, Case{-10, 200, -200}, Case{2, 200, 140},
                          Case{-1, 200, -70}, Case{0, 200, 0}})
    {
        run.crank->forceLimit = c.limit;
        EXPECT_FLOAT_EQ(run.crank->Torque(c.angle), c.torque) << c.angle << " " << c.limit;
    }
}

TEST(KakigoriMain, AFullCupWhileHeldWaitsForTheReleaseThenSlidesToTheTable)
{
    KakigoriRun run;
    engine::CaptureLog log;
    run.Touch(1, engine::TouchAction::Down, run.Grip());
    ASSERT_TRUE(run.crank->IsGrabbed());
    // This one report is enough to fill the cup. The finger is still down, so the last making
    // stage shows but the state must not change until the release.
    run.main->OnHandleRotate(1700.0f);
    run.app.RunFrames(30);
    EXPECT_EQ(run.main->currentState, State::Shaving) << "a held crank keeps shaving";
    EXPECT_EQ(KakigoriRun::CupLook(), "Making/Stage4");
    run.Touch(1, engine::TouchAction::Up, run.Grip());
    // The release itself does not switch the state within the touch call that this test relies on;
    // one frame is stepped before the check.
    run.app.Frame();
    EXPECT_EQ(run.main->currentState, State::MoveToEating);
    EXPECT_FALSE(run.crank->IsEnabled()) << "the crank is off the side that shows";
    EXPECT_TRUE(run.main->modeGroupMove->isMoving);
    int frames = 0;
    // The counter goes up only when a frame is about to run, so it ends as the number of frames
    // the slide took. At 60 frames a second, 1.2 seconds are 72.
    while (run.main->currentState == State::MoveToEating && frames++ < 300)
        run.app.Frame();
    EXPECT_NEAR(frames, 72, 4) << "the 1.2 s slide";
    EXPECT_EQ(run.main->currentState, State::Eating);
    // Compared exactly, since the slide must end on its target and not just near it; the bottles,
    // which come in by a movement of their own, get a tolerance.
    EXPECT_EQ(KakigoriRun::At("ModeGroup"), glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_NEAR(KakigoriRun::At("ModeGroup/BerryBottle").x, 3.2f, 0.05f) << "the bottles come in";
    EXPECT_EQ(run.mofli->currentMode(), Mode::Syrup);
    EXPECT_EQ(KakigoriRun::CupLook(), "Eat0");
    ExpectNoErrors(log);
}

// A scrape sounds when the total passes a multiple of the threshold. With 90, going from 45 to 95
// passes one, while 170 to 175 passes none. Going from 0 to 200 passes both 90 and 180 in a single
// report and still gives one sound. A threshold of zero turns the sound off.
TEST(KakigoriMain, ShavingScrapesAtEachThresholdCrossingAndNeverAtThresholdZero)
{
    KakigoriRun run;
    ASSERT_EQ(run.main->shaveSoundThreshold, 90.0f);
    struct Case
    {
        float threshold, start, angle;
        std::size_t scrapes;
    };
    for (const Case& c : {Case{90, 0, 45, 0}, Case{90, 45, 50, 1}, Case{90, 80, -20, 1}, Case{90, 0, 200, 1},
                          Case{90, 170, 5, 0}, Case{0, 0, 500, 0}, Case{30, 25, 10, 1}})
    {
        run.main->shaveSoundThreshold = c.threshold;
        // Writing the total directly makes each case independent of the rotation that the earlier
        // ones added.
        run.main->totalHandleRot = c.start;
        const std::size_t before = KakigoriRun::OneShots();
        run.main->OnHandleRotate(c.angle);
        EXPECT_EQ(KakigoriRun::OneShots() - before, c.scrapes) << c.threshold << " " << c.start << " " << c.angle;
        EXPECT_FLOAT_EQ(run.main->totalHandleRot, c.start + std::abs(c.angle));
    }
}

// The events are raised by hand, so what is tested is the wiring stored in the scene: whether each
// listener is connected and receives the argument unchanged. The crank, the bottles and the taps
// take no part.
TEST(KakigoriMain, TheSceneBindingsPassTheirValues)
{
    KakigoriRun run;
    engine::CaptureLog log;
    const float before = run.main->totalHandleRot;
    run.crank->onHandleRotate.Invoke(-12.5f);
    EXPECT_FLOAT_EQ(run.main->totalHandleRot, before + 12.5f);
    run.cup->onSyrupPour.Invoke(Syrup::Grape);
    EXPECT_EQ(run.mofli->currentMode(), Mode::Grape);
    run.cup->onSyrupPour.Invoke(Syrup::Melon);
    EXPECT_EQ(run.mofli->currentMode(), Mode::Melon);
    // The second argument tells whether the cup is finished. With false the mascot reacts but no
    // state is reserved; with true the way back to shaving is reserved.
    run.cup->onEat.Invoke(1, false);
    EXPECT_EQ(run.mofli->currentMode(), Mode::Umai);
    EXPECT_EQ(run.main->reservedState, State::None);
    run.cup->onEat.Invoke(4, true);
    EXPECT_EQ(run.main->reservedState, State::MoveToShaving);
    // The release carries no value to compare, so the error check that follows is what covers its
    // binding.
    run.crank->onHandleRelease.Invoke();
    ExpectNoErrors(log);
}

TEST(KakigoriIce, TheFrameFollowsTheCrankRoundTheRepeatedCycle)
{
    struct Case
    {
        float rotation;
        int frames, repeat, index;
    };
    // The full turn is split into repeat cycles and each cycle into equal frames. With 8 frames
    // and 2 repeats a cycle is 180 degrees and a frame 22.5, so 350 becomes 170 within its cycle
    // and gives frame 7. A negative angle or a repeat of 0 gives frame 0, and having no frames
    // gives -1.
    for (const Case& c : {Case{0, 8, 2, 0}, Case{22.5f, 8, 2, 1}, Case{45, 8, 2, 2}, Case{180, 8, 2, 0},
                          Case{350, 8, 2, 7}, Case{90, 8, 1, 2}, Case{359, 8, 1, 7}, Case{-10, 8, 2, 0},
                          Case{200, 8, 0, 0}, Case{200, 1, 3, 0}, Case{200, 0, 2, -1}})
        EXPECT_EQ(KakigoriIce::FrameIndex(c.rotation, c.frames, c.repeat), c.index)
            << c.rotation << " " << c.frames << " " << c.repeat;

    KakigoriRun run;
    ASSERT_EQ(run.ice->frameNum, 8);
    run.ice->Rotate(45.0f);
    // Looks at all eight frames, so the turn must show frame 2 and also hide the one that was
    // visible before.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(KakigoriRun::Shown("ModeGroup/Ice/Frame" + std::to_string(i)), i == 2) << i;

    // The error is raised while the component is being added, so the log has to be on and the
    // capture in place before that.
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    engine::GameObject& bare = engine::GameObject::Create("BareIce");
    KakigoriIce& empty = bare.AddComponent<KakigoriIce>();
    empty.frameRepeat = 2;
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.records[0].message, "KakigoriIce: BareIce has no frames");
    // With no frames the index is -1. Both calls have to leave the component as it is instead of
    // reaching into an empty list.
    empty.Rotate(90.0f);
    empty.SetFrame(3);
    EXPECT_EQ(empty.frameNum, 0);
}

TEST(KakigoriUtsuwa, BasicSyrupsMixLikeColoursAndTheMascotTastesThem)
{
    KakigoriRun run;
    run.GoToEating();
    const engine::SpriteRenderer* overlay = run.cup->syrupRenderes[0].Get();
    struct Pour
    {
        const char* bottle;
        Syrup mix;
        Mode mode;
        engine::Color colour, stream;
    };
    const engine::Color red{0.878f, 0.192f, 0.192f}, yellow{1.0f, 0.831f, 0.231f}, blue{0.2f, 0.604f, 0.941f},
        orange{1.0f, 0.573f, 0.169f}, black{0.204f, 0.227f, 0.251f};
    // The pours build up in one cup, so their order matters: Berry alone, then Lemon makes Orange,
    // then Hawaii makes Black. The cup takes the colour of the mix, while the stream keeps that of
    // the bottle.
    for (const Pour& pour : {Pour{"BerryBottle", Syrup::Berry, Mode::Berry, red, red},
                             Pour{"LemonBottle", Syrup::Orange, Mode::Orange, orange, yellow},
                             Pour{"HawaiiBottle", Syrup::Black, Mode::Black, black, blue}})
    {
        KakigoriSyrup* bottle = KakigoriRun::Bottle(pour.bottle);
        const std::size_t before = KakigoriRun::OneShots();
        run.cup->PourSyrup(bottle);
        EXPECT_EQ(run.cup->currentSyrup(), pour.mix) << pour.bottle;
        EXPECT_EQ(run.mofli->currentMode(), pour.mode) << pour.bottle;
        EXPECT_EQ(KakigoriRun::OneShots() - before, 1u) << "the glug";
        // The stored colour and the tint of the visible overlay are checked alike, since one could
        // change without the other.
        for (const engine::Color& c : {run.cup->currentSyrupColor, overlay->color})
        {
            EXPECT_NEAR(c.r, pour.colour.r, 0.01f) << pour.bottle;
            EXPECT_NEAR(c.g, pour.colour.g, 0.01f) << pour.bottle;
            EXPECT_NEAR(c.b, pour.colour.b, 0.01f) << pour.bottle;
        }
        SequencialObjectController* stream = bottle->pouringEffectController.Get();
        EXPECT_TRUE(stream->isPlaying) << pour.bottle;
        // The true argument includes inactive children, as a drop may be hidden at this point of
        // its sequence.
        const auto* drop = stream->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
        // Blue alone is enough here: for Lemon and Hawaii it tells the bottle's own colour from
        // the mix, for example 0.941 against 0.251 for the last pour.
        EXPECT_NEAR(drop->color.b, pour.stream.b, 0.01f) << "the stream has the syrup's own colour";
    }
    // Once there is syrup to eat, the cup's eating sound replaces its general tap sound.
    EXPECT_TRUE(run.cup->soundClip->Enabled());
    EXPECT_FALSE(run.cup->soundGeneral->Enabled());
    run.Tap(KakigoriRun::At("Cup"));
    EXPECT_EQ(run.mofli->currentMode(), Mode::Mazui) << "a black first bite";
}

TEST(KakigoriMain, AfterADeliciousBiteOnlyTheLastMissingKindTurnsItYucky)
{
    struct Case
    {
        std::vector<const char*> before, after;
        Mode mode;
    };
    // After a good first bite the mascot stays pleased until a pour completes the set of three
    // kinds. Hawaii twice and then Lemon is only two kinds and changes nothing; Berry before the
    // bite with Lemon and Hawaii after it completes the set.
    for (const Case& c : {Case{{"BerryBottle", "LemonBottle"}, {"HawaiiBottle"}, Mode::Mazui},
                          Case{{"BerryBottle"}, {"LemonBottle"}, Mode::Umai},
                          Case{{"HawaiiBottle"}, {"HawaiiBottle", "LemonBottle"}, Mode::Umai},
                          Case{{"BerryBottle"}, {"LemonBottle", "HawaiiBottle"}, Mode::Mazui},
                          Case{{"LemonBottle", "HawaiiBottle"}, {"LemonBottle"}, Mode::Umai}})
    {
        // A fresh scene for each case, because the cup remembers its pours and the mascot its
        // first bite.
        KakigoriRun run;
        run.GoToEating();
        for (const char* bottle : c.before)
            run.cup->PourSyrup(KakigoriRun::Bottle(bottle));
        run.Tap(KakigoriRun::At("Cup"));
        ASSERT_EQ(run.mofli->currentMode(), Mode::Umai);
        for (const char* bottle : c.after)
            run.cup->PourSyrup(KakigoriRun::Bottle(bottle));
        EXPECT_EQ(run.mofli->currentMode(), c.mode) << c.before.size() << " then " << c.after.size();
    }
}

TEST(KakigoriUtsuwa, TheSameKindTwiceIsAPourAndTheFifthPourDoesNothing)
{
    KakigoriRun run;
    run.GoToEating();
    KakigoriSyrup* berry = KakigoriRun::Bottle("BerryBottle");
    KakigoriSyrup* hawaii = KakigoriRun::Bottle("HawaiiBottle");
    int events = 0;
    // A second listener beside the one from the scene, which counts the pours that were accepted.
    run.cup->onSyrupPour.listeners.AddListener([&](Syrup) { ++events; });
    run.cup->PourSyrup(berry);
    run.cup->PourSyrup(berry);
    EXPECT_EQ(run.cup->syrupPourCount, 2);
    EXPECT_EQ(run.cup->currentSyrup(), Syrup::Berry);
    EXPECT_EQ(events, 2);
    EXPECT_NEAR(run.cup->currentSyrupColor.r, 0.878f, 0.01f) << "the Berry-on-Berry row";
    run.cup->PourSyrup(berry);
    run.cup->PourSyrup(berry);
    const engine::Color colour = run.cup->currentSyrupColor;
    const std::size_t sounds = KakigoriRun::OneShots();
    // A different kind is used for the fifth pour, so that if it were accepted the mix, colour,
    // sound, stream and event count would all give it away.
    run.cup->PourSyrup(hawaii);
    EXPECT_EQ(run.cup->syrupPourCount, 4);
    EXPECT_EQ(run.cup->currentSyrup(), Syrup::Berry);
    EXPECT_EQ(run.cup->currentSyrupColor.b, colour.b);
    EXPECT_EQ(KakigoriRun::OneShots(), sounds);
    EXPECT_FALSE(hawaii->pouringEffectController->isPlaying);
    EXPECT_EQ(events, 4);
    EXPECT_EQ(run.mofli->currentMode(), Mode::Berry);
    run.cup->PourSyrup(nullptr);
    EXPECT_EQ(events, 4);
}

TEST(KakigoriUtsuwa, TapsEatTheCupStageByStageThenTheCardSlidesBack)
{
    KakigoriRun run;
    engine::CaptureLog log;
    run.GoToEating();
    const int n = static_cast<int>(run.cup->eatingObjects.size());
    ASSERT_EQ(n, 3);
    // There is one more bite than there are stages: three taps empty the cup, and the fourth
    // finishes it and sends the card back.
    EXPECT_EQ(run.cup->maxEatCount(), 4);
    run.Tap(KakigoriRun::At("Cup"));
    EXPECT_EQ(run.cup->eatCount(), 0) << "nothing to eat before a pour";
    EXPECT_EQ(KakigoriRun::CupLook(), "Eat0");
    run.cup->PourSyrup(KakigoriRun::Bottle("LemonBottle"));
    EXPECT_TRUE(KakigoriRun::Shown("Cup/Eat0/Syrup"));
    for (int tap = 1; tap <= n + 1; ++tap)
    {
        run.Tap(KakigoriRun::At("Cup"));
        // The count is left out on the finishing tap, because washing the cup has already set it
        // back to 0.
        if (tap <= n)
        {
            EXPECT_EQ(run.cup->eatCount(), tap);
        }
        if (tap < n)
        {
            EXPECT_EQ(KakigoriRun::CupLook(), "Eat" + std::to_string(tap));
            EXPECT_TRUE(KakigoriRun::Shown("Cup/Eat" + std::to_string(tap) + "/Syrup"));
            EXPECT_TRUE(run.cup->soundClip->Enabled());
        }
        else if (tap == n)
        {
            // The cup is empty but not yet washed, so neither sound component is on until the
            // finishing tap.
            EXPECT_EQ(KakigoriRun::CupLook(), "Empty");
            EXPECT_FALSE(run.cup->soundClip->Enabled());
            EXPECT_FALSE(run.cup->soundGeneral->Enabled());
            EXPECT_EQ(run.main->currentState, State::Eating);
        }
        if (tap == 1)
        {
            EXPECT_EQ(run.mofli->currentMode(), Mode::Umai);
        }
    }
    EXPECT_EQ(run.main->currentState, State::MoveToShaving) << "the finishing tap, in the frame of its release";
    EXPECT_EQ(run.mofli->currentMode(), Mode::Shave);
    EXPECT_EQ(run.cup->syrupPourCount, 0) << "the cup is washed";
    EXPECT_TRUE(run.cup->soundGeneral->Enabled());
    run.Tap(KakigoriRun::At("Cup"));
    EXPECT_EQ(run.cup->eatCount(), 0) << "further taps do nothing";
    int frames = 0;
    while (run.main->currentState != State::Shaving && frames++ < 300)
        run.app.Frame();
    EXPECT_EQ(run.main->currentState, State::Shaving);
    EXPECT_EQ(KakigoriRun::At("ModeGroup"), glm::vec3(0.0f));
    // The total starts again from zero; a leftover full amount would fill the next cup at once.
    EXPECT_EQ(run.main->totalHandleRot, 0.0f);
    EXPECT_TRUE(run.crank->IsEnabled());
    EXPECT_EQ(KakigoriRun::CupLook(), "Empty");
    ExpectNoErrors(log);
}

TEST(KakigoriSyrup, ADraggedBottleTipsOverTheCupAndPours)
{
    KakigoriRun run;
    engine::CaptureLog log;
    run.GoToEating();
    run.app.RunFrames(5);
    const glm::vec3 start = KakigoriRun::At("ModeGroup/BerryBottle");
    const glm::vec3 over = KakigoriRun::At("Cup") + glm::vec3(0.0f, 2.6f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, start);
    for (int step = 1; step <= 20; ++step)
    {
        // Moves the finger in a straight line in twenty equal steps, one per frame, so that the
        // bottle is dragged along and does not jump.
        run.Touch(1, engine::TouchAction::Move, start + (over - start) * (static_cast<float>(step) / 20.0f));
        run.app.Frame();
    }
    run.app.RunFrames(60);
    const float held = engine::FindGameObject("ModeGroup/BerryBottle")->GetTransform().EulerAngles().z;
    EXPECT_NEAR(held, KakigoriSyrup::POUR_ROTATION, 30.0f) << "held, it turns upside down";
    EXPECT_EQ(run.cup->currentSyrup(), Syrup::Berry);
    // A bottle held over the cup may pour more than once in this time. The repeated kind leaves
    // the mix at Berry.
    EXPECT_GE(run.cup->syrupPourCount, 1);
    EXPECT_EQ(run.mofli->currentMode(), Mode::Berry);
    run.Touch(1, engine::TouchAction::Up, over);
    run.app.RunFrames(90);
    const float tilt = engine::FindGameObject("ModeGroup/BerryBottle")->GetTransform().EulerAngles().z;
    // The angle is read as 0 to 360, so a slight lean the other way looks large. The smaller of
    // the two distances is used: 350 counts as 10.
    EXPECT_LT(std::min(tilt, 360.0f - tilt), 20.0f) << "let go, it stands up again";
    ExpectNoErrors(log);
}

TEST(KakigoriMofli, EachModeGivesItsPicturesAndVoicesAndTheReturnShowsThemAtOnce)
{
    KakigoriRun run;
    VyxSpriteSwap* swap = run.mofli->spriteSwap.Get();
    VyxSoundLanguage* voice = run.mofli->soundLanguage.Get();
    ASSERT_EQ(run.mofli->dataSets.size(), 11u);
    for (const KakigoriMofli::DataSet& set : run.mofli->dataSets)
    {
        run.mofli->SetMode(set.mode);
        EXPECT_EQ(run.mofli->currentMode(), set.mode);
        if (set.mode == Mode::Shave)
            continue; // already the mode: nothing changes
        EXPECT_EQ(swap->normalSprite, set.normalSprite) << engine::EnumToString(set.mode);
        EXPECT_EQ(swap->pressSprite, set.swapSprite);
        EXPECT_EQ(voice->clipsEN, set.clipsEN);
        EXPECT_EQ(voice->clipsJP.size(), 1u);
        EXPECT_NE(set.clipsJP[0], set.clipsEN[0]) << "a voice per language";
    }
    // A mode change fills the swap component's pictures but leaves the renderer as it was. The
    // sprite is copied here to show that it differs until Reflesh applies the new one.
    const auto shown = run.mofli->GetComponent<engine::SpriteRenderer>()->sprite;
    EXPECT_NE(shown, swap->normalSprite) << "shown from the next press or refresh";
    run.mofli->Reflesh();
    EXPECT_EQ(run.mofli->GetComponent<engine::SpriteRenderer>()->sprite, swap->normalSprite);
}

TEST(KakigoriMain, FlakesFallWhileTheCrankTurnsFastAndStopAtTheEndOfTheirCycle)
{
    KakigoriRun run;
    SequencialObjectController* flakes = run.main->flakeSequence.Get();
    ASSERT_EQ(run.main->flakeSeqThreshold, 1.0f);
    EXPECT_FALSE(flakes->isPlaying);
    // Advances the crank by a fixed angle before each frame, so the speed it measures is that
    // angle and can be set just under or over the flake threshold of 1.
    auto turn = [&](float degreesPerFrame, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            const float z = run.crank->currentRotation() + degreesPerFrame;
            run.crank->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, z});
            run.app.Frame();
        }
    };
    turn(0.5f, 20);
    EXPECT_FALSE(flakes->isPlaying) << "too slow for flakes";
    turn(5.0f, 60);
    ASSERT_TRUE(flakes->isPlaying);
    EXPECT_EQ(flakes->seqObjName, "fall");
    EXPECT_TRUE(flakes->curSeqObj->loopable) << "falling on while the crank turns";
    // Slowing down only clears the loop flag, so the flakes are not cut off in mid-fall. The forty
    // frames without turning then give the current cycle time to end.
    turn(0.5f, 2);
    EXPECT_FALSE(flakes->curSeqObj->loopable);
    turn(0.0f, 40);
    EXPECT_FALSE(flakes->isPlaying) << "the last cycle ran out";
}
