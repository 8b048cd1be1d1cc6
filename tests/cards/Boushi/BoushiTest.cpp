/*
 * Drives the Boushi card's scene with simulated fingers and checks what wearing a hat does to the
 * mascot. BoushiRun loads the scene, collects the five hats by the state they stand for and
 * measures the head; Drag carries a hat there, and letting go over the head changes the mascot's
 * state, pose and size. Further tests tap the dressed mascot, with scripted random draws choosing
 * the pose and its voice line. Language and random source outlast a scene, so the fixture sets the
 * first at the start and clears the second at the end.
 */
#include "cards/Boushi/BoushiIcon.h"
#include "cards/Boushi/BoushiMofli.h"
#include "cards/Boushi/BoushiMofliHead.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using State = BoushiMofliState;

// Hears the card's own lines too, which the game manager silences for the developer log.
struct HeardLog : engine::CaptureLog
{
    bool HearsSilenced() const override { return true; }
};

// Shelf places from top to bottom, 1.8 apart. A hat's index is its state's number minus one, so
// the state numbered 1 belongs at y 3.9 and the one numbered 5 at -3.3. Some checks compare these
// values exactly.
const glm::vec2 SHELF[] = {{7.3f, 3.9f}, {7.3f, 2.1f}, {7.3f, 0.3f}, {7.3f, -1.5f}, {7.3f, -3.3f}};

struct BoushiRun : CardSceneRun
{
    BoushiMofli* mofli = nullptr;
    std::vector<BoushiIcon*> hats; // PIERROT to GENTLE
    glm::vec3 head{0.0f};

    // With `beforeFirstFrame`, the scene is looked at after its creation and before its first frame.
    template <typename F>
    explicit BoushiRun(F beforeFirstFrame)
    {
        // The voice clip depends on the language, and one test leaves Japanese set; without this
        // line a later test could expect an English clip and get a Japanese one.
        LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::English);
        EXPECT_TRUE(loader.LoadScene("Boushi"));
        Find();
        // Runs before the scene's first frame, so a test can see what creation alone has set up.
        // `head` has not been measured yet and is still zero at this point.
        beforeFirstFrame(*this);
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        head = engine::FindObjectOfType<BoushiMofliHead>()->GetTransform().Position();
    }
    BoushiRun() : BoushiRun([](BoushiRun&) {}) {}
    ~BoushiRun() { engine::Random::Replace(nullptr); }

    void Find()
    {
        mofli = engine::FindObjectOfType<BoushiMofli>();
        // A slot stays null if no hat claims it, and a hat with NONE is skipped because it has no
        // slot. Hat() dereferences a slot without asking, so the first test checks the five of
        // them.
        hats.assign(5, nullptr);
        for (BoushiIcon* hat : engine::FindObjectsOfType<BoushiIcon>())
            if (hat->tgtState != State::NONE)
                hats[static_cast<std::size_t>(hat->tgtState) - 1] = hat;
    }
    BoushiIcon& Hat(State state) { return *hats[static_cast<std::size_t>(state) - 1]; }
    static glm::vec2 At(const BoushiIcon& hat) { return glm::vec2(hat.GetTransform().Position()); }
    static bool Shown(BoushiIcon& hat) { return hat.SpChild()->Enabled(); }

    // A finger takes the hat, carries it in steps to `to`, holds it there until it has caught up and lets go.
    void Drag(const BoushiIcon& hat, glm::vec3 to, bool release = true)
    {
        // The start is the hat's place at this moment, so the same call picks a hat from the
        // shelf, from where it was dropped or off the mascot's head. The six steps go a sixth of
        // the way each, and the last one lands on `to`.
        const glm::vec3 from = hat.GetTransform().Position();
        Touch(3, engine::TouchAction::Down, from);
        for (int i = 1; i <= 6; ++i)
            Touch(3, engine::TouchAction::Move, from + (to - from) * (i / 6.0f));
        app.RunFrames(30);
        if (release)
            Touch(3, engine::TouchAction::Up, to);
    }
    void Wear(State state) { Drag(Hat(state), head); }
    bool PoseActive(const std::string& name) const
    {
        // Relies on the lookup passing over inactive objects: a hidden pose is then not found. A
        // misspelt name gives false as well, so a check that a pose is hidden proves something
        // just for names that exist in the scene.
        const engine::GameObject* pose = engine::FindGameObject("Mofli/Poses/" + name);
        return pose != nullptr;
    }
    void Script(std::vector<double> draws) { engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws)); }
    // The clip now on the voice channel.
    std::string Voice() const
    {
        // Each way of having no clip gives its own words, so a failed comparison tells whether the
        // handle, the channel or the playing was absent.
        if (!mofli->handle)
            return "no handle";
        for (const auto& channel : AudioManager::Instance()->seChannels)
            if (channel->Id == mofli->handle->Id)
                return channel->IsPlaying() ? channel->ClipName() : "silent";
        return "no channel";
    }
};

} // namespace

TEST(BoushiScene, EveryHatHearsTheMascotsFirstStateAndStaysOnItsShelf)
{
    // Made before the run, because the Start() lines are written while the run's constructor is
    // still at work.
    HeardLog log;
    BoushiRun run(
        [](BoushiRun& r)
        {
            ASSERT_NE(r.mofli, nullptr);
            EXPECT_EQ(r.mofli->curState, State::NONE);
            for (int i = 0; i < 5; ++i)
            {
                SCOPED_TRACE(i);
                ASSERT_NE(r.hats[static_cast<std::size_t>(i)], nullptr);
                // Heard before its own first frame: its picture taken and its shelf place kept.
                EXPECT_TRUE(r.hats[static_cast<std::size_t>(i)]->spChild);
                EXPECT_EQ(r.hats[static_cast<std::size_t>(i)]->defPos, SHELF[i]);
            }
        });
    // An ASSERT inside the lambda leaves just the lambda, so the pointer has to be checked again
    // before the test goes on.
    ASSERT_NE(run.mofli, nullptr);
    EXPECT_TRUE(CardSceneRun::Logged(log, "BoushiMofli:Start()"));
    EXPECT_TRUE(CardSceneRun::Logged(log, "BoushiIcon:Start() name:Pierrot defpos:(7.3, 3.9)"));
    EXPECT_TRUE(CardSceneRun::Logged(log, "BoushiIcon:Start() name:Gentle defpos:(7.3, -3.3)"));
    for (int i = 0; i < 5; ++i)
    {
        BoushiIcon& hat = *run.hats[static_cast<std::size_t>(i)];
        EXPECT_EQ(hat.tgtState, static_cast<State>(i + 1));
        EXPECT_NEAR(glm::distance(BoushiRun::At(hat), SHELF[i]), 0.0f, 1e-4f);
        EXPECT_TRUE(BoushiRun::Shown(hat));
        EXPECT_EQ(hat.GetComponent<engine::Rigidbody2D>()->GravityScale(), 0.0f);
        EXPECT_NE(hat.GetComponent<VyxDragable>(), nullptr);
    }
    EXPECT_TRUE(run.PoseActive("Plain"));
    for (const char* pose : {"Pierrot", "SamuraiA", "GentleB"})
        EXPECT_FALSE(run.PoseActive(pose)) << pose;
    ASSERT_EQ(run.mofli->sourceObjectSets.size(), 6u);
    for (const BoushiMofliSourceSet& set : run.mofli->sourceObjectSets)
        if (set.tgtState != State::NONE)
        {
            EXPECT_EQ(set.sources.size(), 2u);
            for (const BoushiMofliSource& source : set.sources)
                EXPECT_TRUE(source.clipJa && source.clipEn && source.clipCn);
        }
    EXPECT_EQ(run.mofli->GetTransform().LocalScale(), glm::vec3(1.0f));
    int errors = 0;
    for (const auto& record : log.records)
        errors += record.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 0);
}

TEST(BoushiScene, AHatDroppedAnywhereButTheHeadChangesNothing)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    BoushiIcon& santa = run.Hat(State::SANTA);
    // The second spot is straight below the head, so it shows that the right x alone isn't enough.
    // The hat is picked up for it from the first spot, where it was left.
    for (glm::vec3 spot : {glm::vec3(3.0f, -3.0f, 0.0f), run.head + glm::vec3(0.0f, -3.5f, 0.0f)})
    {
        run.Drag(santa, spot);
        EXPECT_EQ(run.mofli->curState, State::NONE);
        EXPECT_TRUE(run.PoseActive("Plain"));
        EXPECT_TRUE(BoushiRun::Shown(santa));
        EXPECT_LT(glm::distance(BoushiRun::At(santa), glm::vec2(spot)), 0.5f) << "it stays where it was dropped";
    }
    EXPECT_EQ(run.mofli->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST(BoushiScene, TheSamuraiHatOverThePierrotSwapsTheCostumeAndSendsThePierrotHatHome)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    BoushiIcon& pierrot = run.Hat(State::PIERROT);
    BoushiIcon& samurai = run.Hat(State::SAMURAI);
    run.Wear(State::PIERROT);
    EXPECT_EQ(run.mofli->curState, State::PIERROT);
    EXPECT_TRUE(run.PoseActive("Pierrot"));
    EXPECT_FALSE(run.PoseActive("Plain"));
    EXPECT_FALSE(BoushiRun::Shown(pierrot));
    EXPECT_EQ(pierrot.GetTransform().Position(), run.head);
    EXPECT_EQ(run.mofli->GetTransform().LocalScale(), glm::vec3(1.1f, 1.1f, 0.0f));

    run.Wear(State::SAMURAI);
    EXPECT_EQ(run.mofli->curState, State::SAMURAI);
    EXPECT_TRUE(run.PoseActive("Samurai"));
    EXPECT_FALSE(run.PoseActive("Pierrot"));
    EXPECT_TRUE(BoushiRun::Shown(pierrot));
    EXPECT_EQ(BoushiRun::At(pierrot), SHELF[0]);
    EXPECT_FALSE(BoushiRun::Shown(samurai));
    // The head is looked up again because the fixture measured it before the mascot grew to 1.1.
    EXPECT_EQ(BoushiRun::At(samurai),
              glm::vec2(engine::FindObjectOfType<BoushiMofliHead>()->GetTransform().Position()));
    for (State other : {State::SANTA, State::ACTRESS, State::GENTLE})
        EXPECT_EQ(BoushiRun::At(run.Hat(other)), SHELF[static_cast<int>(other) - 1]);
}

TEST(BoushiScene, PressingTheWornHatTakesItOffUnderTheFingerAndAStillTapPutsItBack)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    BoushiIcon& gentle = run.Hat(State::GENTLE);
    run.Wear(State::GENTLE);
    ASSERT_EQ(run.mofli->curState, State::GENTLE);
    const glm::vec3 worn = gentle.GetTransform().Position();

    // A press and release without moving: off at the press, on again at the release.
    run.Touch(4, engine::TouchAction::Down, worn);
    EXPECT_EQ(run.mofli->curState, State::NONE);
    EXPECT_TRUE(BoushiRun::Shown(gentle));
    EXPECT_EQ(gentle.GetTransform().Position(), worn) << "under the finger";
    EXPECT_TRUE(run.PoseActive("Plain"));
    run.Touch(4, engine::TouchAction::Up, worn);
    EXPECT_EQ(run.mofli->curState, State::GENTLE);
    EXPECT_FALSE(BoushiRun::Shown(gentle));
    run.app.RunFrames(5);

    // Pressed and dragged away it stays off and follows the finger; the other hats stay on the shelf.
    const glm::vec3 away(2.5f, 2.5f, 0.0f);
    run.Drag(gentle, away);
    EXPECT_EQ(run.mofli->curState, State::NONE);
    EXPECT_TRUE(BoushiRun::Shown(gentle));
    EXPECT_LT(glm::distance(BoushiRun::At(gentle), glm::vec2(away)), 0.5f);
    for (State other : {State::PIERROT, State::SAMURAI, State::SANTA, State::ACTRESS})
        EXPECT_EQ(BoushiRun::At(run.Hat(other)), SHELF[static_cast<int>(other) - 1]);
    EXPECT_EQ(run.mofli->GetTransform().LocalScale(), glm::vec3(1.1f, 1.1f, 0.0f)) << "the size is kept";
}

TEST(BoushiMofli, ATapWithoutACostumePlaysOnlyTheGeneralSound)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    // A value that tells a running timer from a restarted one: the tap's two frames bring 0.25 to
    // about 0.217, while a restart would read about 0.983.
    run.mofli->returnTimer = 0.25f;
    const int general = CardSceneRun::PlayedCount("touch_0");
    run.Tap(run.mofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0"), general + 1);
    EXPECT_FALSE(run.mofli->handle);
    EXPECT_TRUE(run.PoseActive("Plain"));
    EXPECT_NEAR(run.mofli->returnTimer, 0.25f - 2.0f / 60.0f, 1e-4f) << "only the frames have run";
}

TEST(BoushiMofli, TapsShowAPoseWithItsLineRestartTheTimerAndReplaceTheLineOnOneChannel)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    run.Wear(State::SANTA);
    ASSERT_EQ(run.mofli->curState, State::SANTA);
    const glm::vec3 body = run.mofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f);
    const int general = CardSceneRun::PlayedCount("touch_0");

    run.Script({0.7}); // the second pose
    run.Tap(body);
    EXPECT_TRUE(run.PoseActive("SantaB"));
    EXPECT_FALSE(run.PoseActive("Santa"));
    EXPECT_FALSE(run.PoseActive("SantaA"));
    EXPECT_EQ(run.Voice(), "santa_b_en");
    ASSERT_TRUE(run.mofli->handle);
    const int channel = run.mofli->handle->Id;
    run.app.RunFrames(30);
    // The timer counts down from 1: the tap's two frames and these 30 leave 1 - 32 / 60, about
    // 0.47. Without that drop, the 0.983 read after the next tap would not prove a restart.
    EXPECT_LT(run.mofli->returnTimer, 0.55f);

    // The clip is chosen at the tap, so a change of language in the running scene shows in the
    // next voice line.
    LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
    run.Script({0.2}); // the first pose
    run.Tap(body);
    EXPECT_NEAR(run.mofli->returnTimer, 1.0f - 2.0f / 60.0f, 1e-4f) << "the timer starts again";
    EXPECT_TRUE(run.PoseActive("SantaA"));
    EXPECT_FALSE(run.PoseActive("SantaB"));
    EXPECT_EQ(run.Voice(), "santa_a_jp") << "the new line replaces the old one";
    EXPECT_EQ(run.mofli->handle->Id, channel);
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0"), general);
}

TEST(BoushiMofli, TheStandingPoseReturnsAfterASecondOnceTheLineHasEnded)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    run.Wear(State::ACTRESS);
    const glm::vec3 body = run.mofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f);
    const auto& sources = run.mofli->CurSourceSet()->sources;
    const float shortLine = sources[0].clipEn->Length();
    const float longLine = sources[1].clipEn->Length();
    // The two lines must fall on either side of the one-second timer: the short one ends before
    // it, so the timer decides, and the long one outlasts it, so the voice decides.
    ASSERT_LT(shortLine, 0.9f);
    ASSERT_GT(longLine, 1.5f);
    struct Case
    {
        double draw;
        const char* pose;
        float lasts; // seconds the pose shows
    };
    for (const Case& c : {Case{0.2, "ActressA", 1.0f}, Case{0.7, "ActressB", longLine}})
    {
        SCOPED_TRACE(c.pose);
        run.Script({c.draw});
        run.Tap(body);
        // Looks about 0.15 s before the expected end and then again 24 frames, or 0.4 s, later.
        // For the short line that is about 51 frames, then 75; the tap's own two frames make it 53
        // and 77, on either side of 60.
        run.app.RunFrames(static_cast<int>((c.lasts - 0.15f) * 60.0f));
        EXPECT_TRUE(run.PoseActive(c.pose));
        EXPECT_FALSE(run.PoseActive("Actress"));
        run.app.RunFrames(24);
        EXPECT_FALSE(run.PoseActive(c.pose));
        EXPECT_TRUE(run.PoseActive("Actress"));
    }
}

TEST(BoushiMofli, AStateWithoutASetOrACostumeWithoutPosesIsReportedAtCreation)
{
    BoushiRun run;
    ASSERT_NE(run.mofli, nullptr);
    auto& sets = run.mofli->sourceObjectSets;
    // The sets are changed on the running mascot because Instantiate copies them into the new one.
    // Its creation then reports two errors: SANTA has no set, and GENTLE has a set without poses.
    std::erase_if(sets, [](const BoushiMofliSourceSet& set) { return set.tgtState == State::SANTA; });
    for (BoushiMofliSourceSet& set : sets)
        if (set.tgtState == State::GENTLE)
            set.sources.clear();
    engine::Log::ResetErrorCount(); // counted even while the game manager silences the log
    BoushiMofli& copy = engine::Instantiate(*run.mofli);
    EXPECT_EQ(engine::Log::ErrorCount(), 2);
    // Such a state shows no pose, and a tap answers with the general sound.
    copy.ChangeState(State::SANTA);
    // A state without a set gives null here, so a caller has to check before it reads the sources.
    EXPECT_EQ(copy.CurSourceSet(), nullptr);
    const int general = CardSceneRun::PlayedCount("touch_0");
    copy.ChangeState(State::GENTLE);
    copy.SetActiveRandom();
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0"), general + 1);
    EXPECT_FALSE(copy.handle);
}

TEST(BoushiScene, TheToolBarHidesTheTitleAndDrawsTheMascotAndTheHatsBlack)
{
    BoushiRun run;
    ExpectNameAndColourButtonsAct(run, {"Mofli", "Hats/Pierrot", "Hats/Gentle"});
}
