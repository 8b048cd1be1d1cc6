/*
 * Drives the Harp card through simulated touches and compares what the strings sound with the
 * pictures on show. Each test builds its own HarpRun, which loads the scene, waits for play and
 * looks up the components the test then reads. Tapping Mofli changes the instrument, which gives
 * the strings other clips, while touching a string plays its clip and moves on the frame of the
 * instrument in use. Sounds are read back from the shared mixer, whose counts add up until they
 * are cleared.
 */
#include "cards/Harp/HarpBody.h"
#include "cards/Harp/HarpMain.h"
#include "cards/Harp/HarpMofli.h"
#include "cards/Harp/HarpString.h"
#include "cards/Harp/HarpStringRoot.h"
#include "core/audio/AudioChannel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardChecks.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "tests/cards/ManagedChannel.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct HarpRun : CardSceneRun
{
    HarpMain* main = nullptr;
    HarpBody* body = nullptr;
    HarpMofli* mofli = nullptr;
    HarpStringRoot* root = nullptr;

    // Uses EXPECT and not ASSERT because a fatal check returns from its function, which a
    // constructor does not allow; a failed load therefore still runs the lines after it.
    HarpRun()
    {
        EXPECT_TRUE(loader.LoadScene("Harp"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        engine::Log::SetEnabled(true);
        main = engine::FindObjectOfType<HarpMain>();
        body = engine::FindObjectOfType<HarpBody>();
        mofli = engine::FindObjectOfType<HarpMofli>();
        root = engine::FindObjectOfType<HarpStringRoot>();
    }
    HarpString& String(int i) const { return *root->strings[static_cast<std::size_t>(i)]; }
    glm::vec3 At(int i) const { return String(i).GetTransform().Position(); }
    void TapMofli() { Tap(mofli->GetTransform().Position(), 7); }
    int Picture() const { return body->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    int Pose() const { return mofli->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    // Takes the state's number as the position in aosSets. Erasing an entry shifts those behind
    // it, so after the guitar's is gone only the harp, 0, and the koto, 1, can still be read this
    // way.
    int Frame(HarpState state) const
    {
        return mofli->aosSets[static_cast<std::size_t>(state)].activeObjectSelector->CurObjIndex();
    }
};

// Ordered by state number, and also the first part of the clip names: state 1 and string 3 give
// "koto_3".
const std::vector<std::string> INSTRUMENTS = {"harp", "koto", "guitar", "sanshin"};

} // namespace

TEST(HarpMofli, FourTapsStepThroughTheInstrumentsBackToTheHarpAndEachGivesTheStringsItsNotes)
{
    HarpRun run;
    ASSERT_NE(run.main, nullptr);
    engine::CaptureLog log;
    // Pass 0 checks the harp before any tap, and pass 4 checks that the fourth tap came back to
    // it, since 4 % 4 is 0.
    for (int tap = 0; tap <= 4; ++tap)
    {
        const int state = tap % 4;
        SCOPED_TRACE(INSTRUMENTS[static_cast<std::size_t>(state)]);
        EXPECT_EQ(static_cast<int>(run.main->curStatePublic()), state);
        EXPECT_EQ(run.Picture(), state);
        EXPECT_EQ(run.Pose(), state);
        for (int i = 0; i < 8; ++i)
        {
            ASSERT_TRUE(run.String(i).curClip);
            EXPECT_EQ(run.String(i).curClip->name,
                      INSTRUMENTS[static_cast<std::size_t>(state)] + "_" + std::to_string(i));
        }
        run.TapMofli();
    }
    CardSceneRun::ExpectNoErrors(log);
}

TEST(HarpString, AFreeFingerSweepingAcrossPlaysEachStringOnceOnTheWayAndAgainOnTheWayBack)
{
    HarpRun run;
    engine::CaptureLog log;
    // The mixer is shared, so plays recorded earlier would otherwise be added to the counts below.
    engine::AudioMixer::Shared().ClearPlayed();
    // The finger goes down one unit beside the first string, so the plays come from moving across
    // the strings and not from the press.
    const glm::vec3 start = run.At(0) + glm::vec3(-1.0f, 0.0f, 0.0f);
    const glm::vec3 end = run.At(7) + glm::vec3(1.0f, 0.0f, 0.0f);
    run.Touch(0, engine::TouchAction::Down, start);
    const int steps = 60;
    for (int step = 1; step <= steps; ++step)
        run.Touch(0, engine::TouchAction::Move, start + (end - start) * (static_cast<float>(step) / steps));
    std::vector<int> there;
    for (int i = 0; i < 8; ++i)
        there.push_back(CardSceneRun::PlayedCount("harp_" + std::to_string(i)));
    // The finger already rests at the end, step 60, so the way back begins at 59 and finishes
    // exactly on the start.
    for (int step = steps - 1; step >= 0; --step)
        run.Touch(0, engine::TouchAction::Move, start + (end - start) * (static_cast<float>(step) / steps));
    run.Touch(0, engine::TouchAction::Up, start);
    // Nothing was cleared in between, so these totals include the way there: one play each way
    // makes 2.
    std::vector<int> back;
    for (int i = 0; i < 8; ++i)
        back.push_back(CardSceneRun::PlayedCount("harp_" + std::to_string(i)));
    EXPECT_EQ(there, std::vector<int>(8, 1));
    EXPECT_EQ(back, std::vector<int>(8, 2));
    EXPECT_EQ(run.String(3).GetComponent<SequencialObjectController>()->seqObjName, HarpString::HIT_SEQUENCE);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(HarpString, PluckingAStringAgainRestartsItOnItsOwnChannelWhileTheOthersRingOn)
{
    HarpRun run;
    run.Tap(run.At(0));
    ASSERT_TRUE(run.String(0).handle);
    const int channel = run.String(0).handle->Id;
    run.Tap(run.At(3));
    EXPECT_NE(run.String(3).handle->Id, channel);
    // Lets the first string's channel run on, so that a restart shows as a smaller time than the
    // one noted here.
    run.app.RunFrames(6);
    const float before = ManagedChannel(run.String(0).handle)->Time();
    run.Tap(run.At(0));
    EXPECT_EQ(run.String(0).handle->Id, channel);
    EXPECT_LT(ManagedChannel(run.String(0).handle)->Time(), before) << "from its beginning";
    EXPECT_EQ(SoundingOn(run.String(0).handle), "harp_0");
    EXPECT_EQ(SoundingOn(run.String(3).handle), "harp_3");
    EXPECT_EQ(CardSceneRun::PlayedCount("harp_0"), 2);
}

TEST(HarpMofli, EachPluckMovesThePlayingFrameOnAndAnotherInstrumentStartsAtItsDefault)
{
    HarpRun run;
    std::vector<int> frames;
    for (int pluck = 0; pluck < 4; ++pluck)
    {
        // Noted before each pluck and once more after the last, which gives five values for four
        // plucks; 0, 1, 2, 0, 1 shows a round of three frames.
        frames.push_back(run.Frame(HarpState::HARP));
        run.Tap(run.At(pluck));
    }
    frames.push_back(run.Frame(HarpState::HARP));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));
    run.TapMofli();
    EXPECT_EQ(run.Frame(HarpState::KOTO), 0);
    run.Tap(run.At(5));
    EXPECT_EQ(run.Frame(HarpState::KOTO), 1);
    EXPECT_EQ(run.Frame(HarpState::HARP), 1) << "only the instrument being played";

    // An instrument without frames moves none.
    run.mofli->aosSets.erase(run.mofli->aosSets.begin() + static_cast<int>(HarpState::GUITAR));
    run.TapMofli();
    EXPECT_EQ(run.main->curStatePublic(), HarpState::GUITAR);
    run.Tap(run.At(2));
    EXPECT_EQ(run.Frame(HarpState::HARP), 1);
    EXPECT_EQ(run.Frame(HarpState::KOTO), 1);

    // Guitar to sanshin to harp. The harp was left at frame 1, so reading 0 shows that the change
    // of instrument reset it.
    run.TapMofli();
    run.TapMofli();
    EXPECT_EQ(run.main->curStatePublic(), HarpState::HARP);
    EXPECT_EQ(run.Frame(HarpState::HARP), 0) << "back at the harp's default frame";
}

TEST(HarpStringRoot, ASoundSetShorterThanTheStringsIsReportedAndChangesNoString)
{
    HarpRun run;
    // A second root that has not woken yet, so its lists can be filled before Wake looks at them.
    // It works on the same strings as the scene's own root.
    HarpStringRoot& root = Unwoken<HarpStringRoot>("ShortSet");
    root.strings = run.root->strings;
    root.soundSets = run.root->soundSets;
    // Set 1 is the koto's; seven clips face eight strings.
    root.soundSets[1].stringAudioClips.resize(7);
    engine::CaptureLog log;
    Wake(root);
    EXPECT_EQ(LoggedErrors(log), 1);
    root.OnChangeState(HarpState::KOTO);
    // String 0 does have a clip in the short set and still keeps the harp's, so the change is
    // refused as a whole and not string by string.
    EXPECT_EQ(run.String(7).curClip->name, "harp_7");
    EXPECT_EQ(run.String(0).curClip->name, "harp_0");
}

TEST(Harp, TheToolBarHidesTheTitleAndDrawsTheInstrumentStringsAndMofliBlack)
{
    HarpRun run;
    ExpectNameAndColourButtonsAct(run, {"Instrument", "Strings", "Mofli"});
}
