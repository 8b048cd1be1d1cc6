/*
 * Plays the ocarina through touches on its holes and checks what sounds and which faces show. In
 * NORMAL the covered holes together choose a note; after a tap on the mofli turns the ocarina over
 * to SPECIAL, each press speaks one line, with a random draw deciding who says it. The voices come
 * from the set for the current language, which the body picks up in TakeLanguage. A few tests
 * build a controller or body of their own, fill in its fields and only then wake it, to see what
 * creation does with them.
 */
#include "cards/Ocarina/OcarinaBody.h"
#include "cards/Ocarina/OcarinaHead.h"
#include "cards/Ocarina/OcarinaHole.h"
#include "cards/Ocarina/OcarinaMain.h"
#include "cards/Ocarina/OcarinaMofli.h"
#include "core/audio/AudioChannel.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardChecks.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "tests/cards/ManagedChannel.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct OcarinaRun : CardSceneRun
{
    // These stay null when the scene has no such object, and the helpers below use them unchecked.
    OcarinaMain* main = nullptr;
    OcarinaBody* body = nullptr;
    OcarinaHead* head = nullptr;
    OcarinaMofli* mofli = nullptr;

    OcarinaRun()
    {
        EXPECT_TRUE(loader.LoadScene("Ocarina"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        engine::Log::SetEnabled(true);
        main = engine::FindObjectOfType<OcarinaMain>();
        body = engine::FindObjectOfType<OcarinaBody>();
        head = engine::FindObjectOfType<OcarinaHead>();
        mofli = engine::FindObjectOfType<OcarinaMofli>();
        // The voices below are the Japanese ones, whatever language an earlier run left.
        LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
        // The language was changed after the body was created, so it has to pick its voices again.
        // The null check leaves a missing body to the test's own assertion and avoids a crash in
        // the constructor.
        if (body)
            body->TakeLanguage();
    }
    // The random source outlives the run, so scripted draws are taken away before the next test.
    ~OcarinaRun() { engine::Random::Replace(nullptr); }

    // The position is read at each call, so a press still meets its hole after the ocarina has
    // turned over.
    glm::vec3 Hole(int i) const { return body->holes[static_cast<std::size_t>(i)]->GetTransform().Position(); }
    void Press(int finger, int hole) { Touch(finger, engine::TouchAction::Down, Hole(hole)); }
    void Lift(int finger, int hole) { Touch(finger, engine::TouchAction::Up, Hole(hole)); }
    const AudioChannel* Channel() const { return ManagedChannel(body->handle); }
    std::string Sounding() const { return SoundingOn(body->handle); }
    int HeadLook() const { return head->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    int FeetLook() const { return head->footsActiveObjectSelector->CurObjIndex(); }
    int MofliLook() const { return mofli->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    float Angle() const { return body->GetTransform().EulerAngles().z; }
    // Finger 9 is used by no press in these tests, so holes can stay held during the tap. The 40
    // frames let the turn finish before an angle is read.
    void TurnOver()
    {
        Tap(mofli->GetTransform().Position(), 9);
        app.RunFrames(40);
    }
    void Draws(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    // Relies on the lookup passing over inactive objects. A path that matches nothing also reads
    // as inactive, so a false result is only meaningful for a path that is seen active elsewhere.
    static bool Active(const std::string& path) { return engine::FindGameObject(path) != nullptr; }
};

} // namespace

TEST(OcarinaBody, TheCoveredHolesReadAsAFourBitNumberPickTheNote)
{
    OcarinaRun run;
    ASSERT_NE(run.body, nullptr);
    engine::CaptureLog log;
    struct Step
    {
        int finger;
        int hole;
        bool down;
        int mask;
        std::string note; // empty: silent
    };
    // Hole i adds 2 to the power i. Holes 0 and 2 give 1 + 4 = 5, hole 3 makes it 13 and hole 1
    // makes it 15; lifting 0, 1 and 2 takes off 1, 2 and 4 and leaves 8. The mask is also the
    // number in the clip's name, and 0 plays nothing.
    const std::vector<Step> steps = {
        {0, 0, true, 1, "note01"},  {1, 2, true, 5, "note05"},   {2, 3, true, 13, "note13"},
        {3, 1, true, 15, "note15"}, {0, 0, false, 14, "note14"}, {3, 1, false, 12, "note12"},
        {1, 2, false, 8, "note08"}, {2, 3, false, 0, ""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mask);
        step.down ? run.Press(step.finger, step.hole) : run.Lift(step.finger, step.hole);
        EXPECT_EQ(run.body->HoleMask(), step.mask);
        // The log is shared by all the steps, but no mask comes twice, so an entry from an earlier
        // step cannot stand in for this one.
        EXPECT_TRUE(CardSceneRun::Logged(log, "ocarinaSoundNum" + std::to_string(step.mask)));
        EXPECT_EQ(run.Sounding(), step.note);
        EXPECT_EQ(run.MofliLook(), step.note.empty() ? OcarinaMofli::LOOK_IDLE : OcarinaMofli::LOOK_SPEAKING);
    }
    CardSceneRun::ExpectNoErrors(log);
}

TEST(OcarinaBody, TwoFingersInOneFrameSoundTheirTwoHolesTogether)
{
    OcarinaRun run;
    // Injected by hand so that both touches wait for the same Frame; the note must come from both
    // holes, 1 + 4 = 5, and not from either alone.
    engine::Input::InjectTouch(0, engine::TouchAction::Down, CardSceneRun::Pixel(run.Hole(0)));
    engine::Input::InjectTouch(1, engine::TouchAction::Down, CardSceneRun::Pixel(run.Hole(2)));
    run.app.Frame();
    EXPECT_TRUE(run.body->holes[0]->isPush);
    EXPECT_TRUE(run.body->holes[2]->isPush);
    EXPECT_EQ(run.Sounding(), "note05");
    run.Lift(1, 2);
    EXPECT_EQ(run.Sounding(), "note01") << "the note of the hole still covered, from its beginning";
    EXPECT_TRUE(run.Channel()->IsPlaying());
}

TEST(OcarinaMofli, EachTapTurnsTheOcarinaOverOrBackAndShowsThatModesFace)
{
    OcarinaRun run;
    EXPECT_TRUE(OcarinaRun::Active("Ocarina/Face/Plain"));
    EXPECT_FALSE(OcarinaRun::Active("Ocarina/Face/Eyes"));
    // The finger is never lifted in this test, so the flag and the sound can be compared before
    // and after the turn.
    run.Press(0, 1); // held across the change
    const std::string held = run.Sounding();
    run.TurnOver();
    EXPECT_EQ(run.main->curState, OcarinaState::SPECIAL);
    EXPECT_NEAR(run.Angle(), 180.0f, 0.01f);
    EXPECT_FALSE(OcarinaRun::Active("Ocarina/Face/Plain"));
    EXPECT_TRUE(OcarinaRun::Active("Ocarina/Face/Eyes"));
    EXPECT_TRUE(OcarinaRun::Active("Ocarina/Face/Mouth"));
    EXPECT_TRUE(run.body->holes[1]->isPush) << "the holes keep their flags";
    EXPECT_EQ(run.Sounding(), held) << "the note goes on until the next hole event";

    run.TurnOver();
    EXPECT_EQ(run.main->curState, OcarinaState::NORMAL);
    // An angle near upright can read as slightly above 0 or slightly below 360: 359.995 is folded
    // to 0.005.
    EXPECT_NEAR(std::min(run.Angle(), 360.0f - run.Angle()), 0.0f, 0.01f);
    EXPECT_TRUE(OcarinaRun::Active("Ocarina/Face/Plain"));
    EXPECT_FALSE(OcarinaRun::Active("Ocarina/Face/Eyes"));
    EXPECT_TRUE(run.body->holes[1]->isPush);

    // An object listed in both modes ends hidden.
    run.main->ocarinaObjectSets[1].objects.push_back(run.main->ocarinaObjectSets[0].objects[0]);
    // The mode is already NORMAL, yet the call goes through the object sets again, which is how
    // the entry just added takes effect.
    run.main->ChangeState(OcarinaState::NORMAL);
    EXPECT_FALSE(OcarinaRun::Active("Ocarina/Face/Plain"));
}

TEST(OcarinaMain, AControllerAuthoredUpsideDownTurnsTheOcarinaOverWhenItIsCreated)
{
    OcarinaRun run;
    // A copy, because the controller that owns the sets is destroyed on the next line and the new
    // one needs them.
    const std::vector<OcarinaObjectSet> sets = run.main->ocarinaObjectSets;
    engine::Destroy(run.main->GetGameObject());
    // Lets the destruction take effect, so the old controller is gone before a second one is made.
    run.app.Frame();
    // Created without running its creation code, so that the mode and the sets are in place when
    // Wake runs it.
    OcarinaMain& main = Unwoken<OcarinaMain>("OcarinaMain");
    main.curState = OcarinaState::SPECIAL;
    main.ocarinaObjectSets = sets;
    Wake(main);
    EXPECT_TRUE(OcarinaRun::Active("Ocarina/Face/Eyes")) << "at creation";
    EXPECT_FALSE(OcarinaRun::Active("Ocarina/Face/Plain"));
    // The faces have changed at once, but the turn takes time, so the angle is read only after
    // these frames.
    run.app.RunFrames(40);
    EXPECT_NEAR(run.Angle(), 180.0f, 0.01f);
}

TEST(OcarinaBody, UpsideDownEachPressSpeaksTheMofliOnDrawsAboveAHalfAndTheCharacterOtherwise)
{
    OcarinaRun run;
    run.TurnOver();
    struct Case
    {
        double draw;
        int hole;
        std::string clip;
        int head;
        int feet;
        int mofli;
    };
    const std::vector<Case> cases = {
        {0.5, 0, "gacho_jp_0", OcarinaHead::HEAD_SPEAKING, OcarinaHead::FEET_ACTIVE, OcarinaMofli::LOOK_IDLE},
        {0.50001, 1, "mofli_jp_1", OcarinaHead::HEAD_IDLE, OcarinaHead::FEET_IDLE, OcarinaMofli::LOOK_SPEAKING},
        {0.0, 2, "gacho_jp_2", OcarinaHead::HEAD_SPEAKING, OcarinaHead::FEET_ACTIVE, OcarinaMofli::LOOK_IDLE},
        {1.0, 3, "mofli_jp_3", OcarinaHead::HEAD_IDLE, OcarinaHead::FEET_IDLE, OcarinaMofli::LOOK_SPEAKING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.draw);
        // Set anew before each press, because the press takes the draw that decides who speaks.
        run.Draws({c.draw});
        run.Press(0, c.hole);
        EXPECT_EQ(run.Sounding(), c.clip);
        EXPECT_EQ(run.HeadLook(), c.head);
        EXPECT_EQ(run.FeetLook(), c.feet);
        EXPECT_EQ(run.MofliLook(), c.mofli);
        run.Lift(0, c.hole);
        EXPECT_EQ(run.Sounding(), "");
        EXPECT_EQ(run.HeadLook(), OcarinaHead::HEAD_IDLE);
        EXPECT_EQ(run.MofliLook(), OcarinaMofli::LOOK_IDLE);
    }
}

TEST(OcarinaBody, UpsideDownReleasingOneOfTwoHeldHolesStopsTheVoice)
{
    OcarinaRun run;
    run.TurnOver();
    // A draw of 1 gives both presses to the mofli, so the clip names differ only by hole.
    run.Draws({1.0});
    run.Press(0, 0);
    run.Press(1, 3);
    EXPECT_EQ(run.Sounding(), "mofli_jp_3") << "the second press replaces the first line";
    run.Lift(0, 0);
    // Hole 3 is still covered, yet nothing sounds. In NORMAL a lift leaves the note of the
    // remaining holes playing; here a lift only ends the voice.
    EXPECT_EQ(run.Sounding(), "");
    EXPECT_TRUE(run.body->holes[3]->isPush);
}

TEST(OcarinaHead, ShowsItsTouchedLookWhileTouchedEvenWhileItSpeaks)
{
    OcarinaRun run;
    run.TurnOver();
    // A draw below a half makes the character speak, so the head has two reasons to change its
    // look, and the touched look has to win.
    run.Draws({0.25});
    run.Touch(5, engine::TouchAction::Down, run.head->GetTransform().Position());
    EXPECT_EQ(run.HeadLook(), OcarinaHead::HEAD_TOUCHED);
    EXPECT_EQ(run.FeetLook(), OcarinaHead::FEET_ACTIVE);
    run.Press(0, 2);
    EXPECT_EQ(run.Sounding(), "gacho_jp_2");
    EXPECT_EQ(run.HeadLook(), OcarinaHead::HEAD_TOUCHED);
    run.Touch(5, engine::TouchAction::Up, run.head->GetTransform().Position());
    // The voice is still playing when the finger leaves, so the head goes to its speaking look and
    // not to idle.
    EXPECT_EQ(run.HeadLook(), OcarinaHead::HEAD_SPEAKING);
    EXPECT_EQ(run.FeetLook(), OcarinaHead::FEET_ACTIVE);
}

TEST(OcarinaBody, TheVoicesFollowTheLanguageAndUnknownSpeaksEnglish)
{
    OcarinaRun run;
    run.TurnOver();
    struct Case
    {
        LocalizeSystem::Language language;
        std::string clip;
    };
    for (const Case& c :
         {Case{LocalizeSystem::Language::Unknown, "mofli_en_1"}, Case{LocalizeSystem::Language::English, "mofli_en_1"},
          Case{LocalizeSystem::Language::Chinese, "mofli_cn_1"},
          Case{LocalizeSystem::Language::Japanese, "mofli_jp_1"}})
    {
        SCOPED_TRACE(c.clip);
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        // The system keeps Unknown as it was given, so the choice of English for it is made by the
        // body when it takes the language.
        ASSERT_EQ(LocalizeSystem::CurrentLanguage(), c.language);
        run.body->TakeLanguage();
        // Any draw above a half will do: it keeps the speaker the same, so only the language part
        // of the clip name changes.
        run.Draws({0.9});
        run.Press(0, 1);
        EXPECT_EQ(run.Sounding(), c.clip);
        run.Lift(0, 1);
    }
}

TEST(OcarinaBody, WithoutAVoiceSetForTheLanguageItLogsOnceAndStaysSilentUpsideDown)
{
    OcarinaRun run;
    // A reference to the body's own list, so the erase below takes the Chinese voices from the
    // body under test.
    auto& sets = run.body->specialClipSets;
    sets.erase(std::remove_if(sets.begin(), sets.end(),
                              [](const OcarinaSpecialSoundSet& s)
                              { return s.language == LocalizeSystem::Language::Chinese; }),
               sets.end());
    LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Chinese);
    engine::CaptureLog log;
    run.body->TakeLanguage();
    EXPECT_EQ(LoggedErrors(log), 1);
    // The Japanese voices taken at the start must not remain in use once the new language has no
    // set.
    EXPECT_FALSE(run.body->hasSpecialClips());
    run.TurnOver();
    // Counted after the turn, so only a sound started by the press below could raise it.
    const int played = static_cast<int>(engine::AudioMixer::Shared().Played().size());
    run.Draws({0.9});
    run.Press(0, 1);
    EXPECT_EQ(run.Sounding(), "");
    EXPECT_EQ(static_cast<int>(engine::AudioMixer::Shared().Played().size()), played);
    // The draw would have chosen the mofli, but with no voice playing it must not look as if it
    // speaks.
    EXPECT_EQ(run.MofliLook(), OcarinaMofli::LOOK_IDLE);
    run.Lift(0, 1);
}

TEST(OcarinaBody, ShortClipListsAreReportedAtCreation)
{
    OcarinaRun run;
    OcarinaBody& body = Unwoken<OcarinaBody>("Short");
    body.normalClips = run.body->normalClips;
    // Masks go up to 15, so ten notes cannot serve every combination of holes.
    body.normalClips.resize(10);
    body.specialClipSets = run.body->specialClipSets;
    // Three lines for four holes. This list and the notes above are each reported once, which
    // makes the two errors expected below.
    body.specialClipSets[1].gachoClips.resize(3);
    engine::CaptureLog log;
    Wake(body);
    EXPECT_EQ(LoggedErrors(log), 2);
}

TEST(Ocarina, TheToolBarHidesTheTitleAndDrawsTheOcarinaAndItsPlayersBlack)
{
    OcarinaRun run;
    // The three names cover the ocarina and both players, so the colour button has to reach the
    // character and the mofli as well as the instrument.
    ExpectNameAndColourButtonsAct(run, {"Ocarina", "Gacho", "Mofli"});
}
