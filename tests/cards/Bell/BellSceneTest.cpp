/*
 * Plays the bell card from its own scene, frame by frame, and checks the bell, the mascot, the
 * hammer and the events through taps and drags. BellSceneRun scripts the random draws, loads the
 * scene, waits until the card is playing and clears the list of played sounds, so that sound
 * counts cover only what follows. The event tests depend on an order: let the introduction end,
 * anger the mascot with three rings, wait out the angry scene, then ring five times while the
 * anger lasts. Results are read straight from the components' fields.
 */
#include "cards/Bell/BellCatFallEvent.h"
#include "cards/Bell/BellEvent.h"
#include "cards/Bell/BellFallEvent.h"
#include "cards/Bell/BellHammer.h"
#include "cards/Bell/BellLookAt.h"
#include "cards/Bell/BellMain.h"
#include "cards/Bell/BellMofliScaleSnap.h"
#include "cards/Bell/BellObject.h"
#include "cards/Bell/BellOkoruEvent.h"
#include "cards/Bell/BellRope.h"
#include "cards/Bell/BellSynchRot.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using Pose = BellMain::MofliType;
constexpr float FRAME = 1.0f / 60.0f;

// The card's scene from the build list, every draw giving `draw`.
struct BellSceneRun : CardSceneRun
{
    BellMain* main = nullptr;
    BellObject* bell = nullptr;
    BellHammer* hammer = nullptr;

    explicit BellSceneRun(double draw = 0.0)
    {
        // Replaced before the scene loads, so that a draw made while it starts up is scripted too.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{draw}));
        EXPECT_TRUE(loader.LoadScene("Bell"));
        app.Frame();
        main = engine::FindObjectOfType<BellMain>();
        bell = engine::FindObjectOfType<BellObject>();
        hammer = engine::FindObjectOfType<BellHammer>();
        EXPECT_TRUE(RunUntilPlaying());
        Seconds(0.5f);
        // Sounds from the start-up and this first half second are dropped; otherwise PlayedCount
        // would add them to the test's own.
        engine::AudioMixer::Shared().ClearPlayed();
    }
    // The random source is shared by the whole process, so the scripted one is taken out again
    // before another test can draw from it.
    ~BellSceneRun() { engine::Random::Replace(nullptr); }

    void Seconds(float seconds)
    {
        // Rounded rather than truncated, because a float quotient can fall just short of a whole
        // number and lose a frame. 0.5 s gives 30 frames.
        for (int i = static_cast<int>(std::lround(seconds / FRAME)); i > 0; --i)
            app.Frame();
    }
    // Runs until the bell's counting second has just begun.
    void StartOfCountingSecond()
    {
        // 70 frames are a little more than one second, so wherever the clock stands, the search
        // meets the start of a counting second. If it stands there already, no frame runs.
        for (int i = 0; i < 70 && !(bell->elapsedTime < FRAME); ++i)
            app.Frame();
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void. That is why these helpers return nothing.
        ASSERT_LT(bell->elapsedTime, FRAME);
    }
    void TapBell(int times)
    {
        // The touch is aimed at the bell's place in the scene instead of calling its handler, and
        // the position is read again for every tap.
        for (int i = 0; i < times; ++i)
            Tap(bell->GetTransform().Position());
    }
    // Three rings in one counting second, then the angry voice to its end.
    void MakeAngryAndWaitOut()
    {
        // Beginning right after the clock restarts leaves the taps nearly a whole second, so they
        // do not straddle its end and get counted apart.
        StartOfCountingSecond();
        TapBell(3);
        // One more second carries the run past the end of the counting second, by which time the
        // three rings have been judged.
        Seconds(1.0f);
        ASSERT_TRUE(bell->isMofliOkoru);
        ASSERT_EQ(main->curType, Pose::OKORU);
        // At most 240 frames, or 4 s, so that a scene which does not end fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 240 && bell->isPlayingBellEvent; ++i)
            app.Frame();
        ASSERT_FALSE(bell->isPlayingBellEvent);
    }
    // While still angry, five rings in one counting second; runs to the frame the event starts.
    void SetOffEvent()
    {
        // Call this after MakeAngryAndWaitOut and while the anger still holds. Five rings set off
        // an event only then; later they merely make the mascot angry again.
        StartOfCountingSecond();
        TapBell(5);
        for (int i = 0; i < 70 && !bell->isPlayingBellEvent; ++i)
            app.Frame();
        ASSERT_TRUE(bell->isPlayingBellEvent);
    }
    // A ring plays either the high or the low sound, depending on the weighted draw, so both are
    // added to count rings.
    static int BellRings() { return PlayedCount("bell_high") + PlayedCount("bell_low"); }
    static engine::GameObject& Object(const char* path)
    {
        engine::GameObject* object = engine::FindGameObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
};

// Events start hidden, where a find does not reach; the bell holds them.
template <typename T>
T& BellEventOf(const BellObject& bell)
{
    // The list holds different kinds of event, so the one wanted is picked by its real type, not
    // by its index.
    for (const auto& event : bell.bellEvents)
        if (auto* found = dynamic_cast<T*>(event.Get()))
            return *found;
    ADD_FAILURE() << "no such event";
    // The function must return a reference and has none to give, so it stops the process once the
    // failure is recorded.
    std::abort();
}

} // namespace

TEST(BellScene, TheMascotTheHammerTheBellAndItsEventsAreAuthored)
{
    // The capture and the reset come before the scene is loaded, so the two checks at the end of
    // the test also cover errors raised while loading.
    engine::CaptureLog log;
    engine::Log::ResetErrorCount();
    BellSceneRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.bell, nullptr);
    ASSERT_NE(run.hammer, nullptr);
    ASSERT_EQ(run.main->moflis.size(), 6u);
    for (const auto& pose : run.main->moflis)
        EXPECT_TRUE(pose);
    EXPECT_FALSE(run.main->nareClips.empty());
    EXPECT_EQ(run.main->hammer.Get(), run.hammer->GetComponent<VyxDragable>());
    const auto* body = run.hammer->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // With a gravity scale of 0 the world's gravity does not pull the hammer down when nobody
    // holds it.
    EXPECT_EQ(body->GravityScale(), 0.0f);
    EXPECT_EQ(run.bell->GetComponent<VyxScaleSnap>()->tgtScale, 1.0f);
    ASSERT_EQ(run.bell->bellSounds.size(), 2u);
    // The weights sum to 4, so the second sound is picked three times as often as the first.
    EXPECT_EQ(run.bell->weights, (std::vector<int>{1, 3}));
    ASSERT_TRUE(run.bell->okoruEvent);
    EXPECT_FALSE(static_cast<BellOkoruEvent&>(*run.bell->okoruEvent).clips.empty());
    EXPECT_FALSE(run.bell->okoruEvent->GetGameObject().ActiveSelf());
    ASSERT_EQ(run.bell->bellEvents.size(), 2u);
    for (const auto& event : run.bell->bellEvents)
        EXPECT_FALSE(event->GetGameObject().ActiveSelf());
    const auto& cat = BellEventOf<BellCatFallEvent>(*run.bell);
    EXPECT_FALSE(cat.crySE.empty());
    EXPECT_FALSE(cat.nareClips.empty());
    EXPECT_GE(cat.runSpeed, 1.5f);

    // The introduction has begun in the speaking pose.
    EXPECT_EQ(run.main->curType, Pose::SPEAK);
    EXPECT_EQ(CardSceneRun::PlayedCount("nare_"), 0);
    ExpectNameAndColourButtonsAct(run, {"Bell", "Hammer", "Mofli"});
    run.Seconds(5.0f);
    EXPECT_EQ(run.main->curType, Pose::BASE) << "the introduction has ended";

    // A real tap on the bell rings it and swells it, and the swell settles back.
    run.TapBell(1);
    EXPECT_EQ(BellSceneRun::BellRings(), 1);
    EXPECT_GT(run.bell->GetTransform().LocalScale().x, 1.0f);
    run.Seconds(1.5f);
    EXPECT_NEAR(run.bell->GetTransform().LocalScale().x, 1.0f, 0.01f);
    // A tap on the mascot puffs it up.
    run.Tap(run.main->baseMofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_GT(engine::FindGameObject("Mofli")->GetTransform().LocalScale().x, 1.0f);
    CardSceneRun::ExpectNoErrors(log);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST(BellScene, RingsDuringTheAngrySceneSoundButCountForNothing)
{
    BellSceneRun run;
    run.Seconds(4.0f);
    run.StartOfCountingSecond();
    run.TapBell(3);
    run.Seconds(1.0f);
    ASSERT_EQ(run.main->curType, Pose::OKORU);
    ASSERT_TRUE(run.bell->isPlayingBellEvent);
    const int ringsBefore = BellSceneRun::BellRings();
    // Six rings are more than the five that would set off an event. If they counted, the checks
    // below would show it, as a bellAttakCount other than 0 or a different curEvent.
    run.TapBell(6);
    EXPECT_EQ(BellSceneRun::BellRings(), ringsBefore + 6) << "the bell still sounds";
    for (int i = 0; i < 240 && run.bell->isPlayingBellEvent; ++i)
        run.app.Frame();
    ASSERT_FALSE(run.bell->isPlayingBellEvent);
    EXPECT_EQ(run.main->curType, Pose::BASE);
    EXPECT_EQ(run.bell->bellAttakCount, 0) << "the scene's rings are forgotten";
    // Longer than one counting second, so any ring carried over from the scene would have been
    // judged by now.
    run.Seconds(1.5f);
    EXPECT_EQ(run.bell->curEvent.Get(), run.bell->okoruEvent.Get()) << "no event from the angry scene's rings";
    // The anger outlasts its scene: the pose is already BASE, but this flag stays set, and it is
    // the state in which five rings set off an event.
    EXPECT_TRUE(run.bell->isMofliOkoru);
}

TEST(BellScene, TheFallenBellComesBackOnlyAfterItsDuration)
{
    BellSceneRun run(0.0); // the first event, the bell's fall
    run.Seconds(4.0f);
    run.MakeAngryAndWaitOut();
    run.SetOffEvent();
    auto& fall = BellEventOf<BellFallEvent>(*run.bell);
    ASSERT_EQ(run.bell->curEvent.Get(), &fall);
    ASSERT_TRUE(fall.isPlaying);
    EXPECT_EQ(run.main->curType, Pose::ODOROKU);
    EXPECT_EQ(CardSceneRun::PlayedCount("bell_crash"), 1);
    engine::GameObject& hanging = BellSceneRun::Object("Bell");
    // The hanging bell vanishes by having its renderer and collider switched off. Its object stays
    // active, so the bell component on it keeps running during the event.
    EXPECT_FALSE(hanging.GetComponent<engine::SpriteRenderer>()->Enabled());
    EXPECT_FALSE(hanging.GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_FALSE(fall.defBellObjectRope->ActiveSelf());
    ASSERT_TRUE(fall.fallBellObject->ActiveInHierarchy());
    const glm::vec3 fallen = fall.fallBellObject->GetTransform().Position();

    run.Tap(fallen); // too soon
    EXPECT_TRUE(fall.isPlaying);
    EXPECT_TRUE(fall.fallBellObject->ActiveSelf());
    // The event began some frames ago, so waiting a full duration from here is sure to pass its
    // end.
    run.Seconds(fall.duration);
    run.Tap(fallen);
    EXPECT_FALSE(fall.isPlaying);
    // The tap ends the fall itself. One more frame lets the bell notice, clear its own flag and
    // bring back the base pose.
    run.app.Frame();
    EXPECT_FALSE(run.bell->isPlayingBellEvent);
    EXPECT_EQ(run.main->curType, Pose::BASE);
    EXPECT_TRUE(hanging.GetComponent<engine::SpriteRenderer>()->Enabled());
    EXPECT_TRUE(hanging.GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_TRUE(fall.defBellObjectRope->ActiveSelf());
    EXPECT_FALSE(fall.GetGameObject().ActiveSelf());
}

TEST(BellScene, TheCatEventEndsWhenTheCatHasRunOff)
{
    // The single scripted value answers every draw, so it settles both which event is chosen and
    // which way the cat runs.
    BellSceneRun run(0.75); // the second event, the cat, which runs right
    run.Seconds(4.0f);
    run.MakeAngryAndWaitOut();
    run.SetOffEvent();
    auto& cat = BellEventOf<BellCatFallEvent>(*run.bell);
    ASSERT_EQ(run.bell->curEvent.Get(), &cat);
    EXPECT_EQ(run.main->curType, Pose::ODOROKU);
    EXPECT_EQ(CardSceneRun::PlayedCount("cat_nare"), 1);
    EXPECT_GE(CardSceneRun::PlayedCount("meow_"), 1);
    run.Seconds(0.6f);
    EXPECT_NEAR(cat.GetTransform().Position().y, cat.fallPos.y, 0.01f) << "landed";
    run.Seconds(2.0f);
    EXPECT_TRUE(cat.isPlaying);
    EXPECT_EQ(cat.state, CherryBlossomsCatState::RUNRIGHT);
    EXPECT_GT(cat.GetTransform().Position().x, cat.fallPos.x);
    EXPECT_TRUE(run.bell->isPlayingBellEvent);
    // Time left at a steady speed: with 3 units to go at 1.5 units a second it is 2 s. The cat is
    // then checked 0.3 s before that moment and 0.3 s after it, which leaves room for rounding to
    // whole frames.
    const float rest = (cat.rightEnd.x - cat.GetTransform().Position().x) / cat.runSpeed;
    run.Seconds(rest - 0.3f);
    EXPECT_TRUE(cat.isPlaying) << "still running";
    run.Seconds(0.6f);
    EXPECT_FALSE(cat.isPlaying);
    EXPECT_FALSE(run.bell->isPlayingBellEvent);
    EXPECT_EQ(run.main->curType, Pose::BASE);
    EXPECT_FALSE(cat.GetGameObject().ActiveSelf());
}

TEST(BellScene, TheHammerRestingOnTheBellRingsOnceAndAgainOnlyAfterLeavingIt)
{
    BellSceneRun run;
    run.Seconds(5.0f);
    const glm::vec3 grip = run.hammer->GetTransform().Position();
    const glm::vec3 bell = run.bell->GetTransform().Position();
    run.Touch(1, engine::TouchAction::Down, grip);
    EXPECT_EQ(run.main->curType, Pose::TOUCH);
    // Dragged across to the bell and held there, pressing against it.
    for (int i = 1; i <= 10; ++i)
        run.Touch(1, engine::TouchAction::Move, grip + (bell - grip) * (static_cast<float>(i) / 10.0f));
    // Contact lasts many frames here, yet only one ring may sound: isAttacked stays set for as
    // long as the hammer rests on the bell.
    run.Seconds(1.5f);
    EXPECT_EQ(BellSceneRun::BellRings(), 1);
    EXPECT_TRUE(run.hammer->isAttacked);
    EXPECT_TRUE(run.hammer->isStayBell);
    EXPECT_EQ(run.main->curType, Pose::ATTAK) << "while the hammer rests on the bell";

    // Pulled away: after 0.1 s clear of the bell it may strike again, and the held hammer shows the holding pose.
    for (int i = 1; i <= 10; ++i)
        run.Touch(1, engine::TouchAction::Move, bell + (grip - bell) * (static_cast<float>(i) / 10.0f));
    run.Seconds(0.5f);
    EXPECT_FALSE(run.hammer->isStayBell);
    EXPECT_FALSE(run.hammer->isAttacked);
    EXPECT_EQ(run.main->curType, Pose::TOUCH);
    for (int i = 1; i <= 10; ++i)
        run.Touch(1, engine::TouchAction::Move, grip + (bell - grip) * (static_cast<float>(i) / 10.0f));
    run.Seconds(0.5f);
    EXPECT_EQ(BellSceneRun::BellRings(), 2);
    // Letting go clears isAttacked straight away, even at the bell, without the 0.1 s of clearance
    // that a held hammer needs.
    run.Touch(1, engine::TouchAction::Up, bell);
    EXPECT_EQ(run.main->curType, Pose::BASE);
    EXPECT_FALSE(run.hammer->isAttacked);
}
