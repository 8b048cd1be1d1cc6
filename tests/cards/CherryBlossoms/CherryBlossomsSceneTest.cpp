/*
 * Plays the cherry blossom card with scripted random draws and a fake microphone, and checks its
 * taps, mass fall, gusts and falling visitors. A CherryRun loads the scene, waits until it plays
 * and clears the list of played sounds, so sound counts in a test start from zero. Tests then move
 * time on through Frames or Seconds, which also feed the microphone, and read states, poses and
 * sound counts in between. Script swaps the shared random generator, and as the CherryRun
 * constructor does so too, a test has to call it after building the run. The destructor takes the
 * fakes out of the global services again.
 */
#include "cards/CherryBlossoms/CherryBlossomsBlossom.h"
#include "cards/CherryBlossoms/CherryBlossomsCat.h"
#include "cards/CherryBlossoms/CherryBlossomsCaterpillar.h"
#include "cards/CherryBlossoms/CherryBlossomsCherry.h"
#include "cards/CherryBlossoms/CherryBlossomsMain.h"
#include "cards/CherryBlossoms/CherryBlossomsMofli.h"
#include "core/audio/AudioManager.h"
#include "core/audio/MicrophoneInput.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/FakeCaptureDevice.h"
#include "engine/audio/Microphone.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using MofliState = CherryBlossomsMofliState;

constexpr int BLOCK = 368;     // 22050 Hz at 60 frames a second, rounded up
constexpr float LOUD = 0.008f; // a loudness of 0.8 at the meter's sensitivity of 100
constexpr float FRAME = 1.0f / 60.0f;

// Every later draw gives the last value of the list, so the particles' draws cannot shift what the card draws.
class Draws : public engine::RandomGenerator
{
public:
    explicit Draws(std::vector<double> units) : _units(std::move(units)) {}

protected:
    std::uint32_t Next() override
    {
        // The index stops at the last entry, so {0.9, 0.0} gives 0.9, 0.0, 0.0 and so on. The list
        // must hold at least one value.
        const double unit = _units[std::min(_next++, _units.size() - 1)];
        // Scales the unit to the full 32-bit range, so 0.5 becomes 2147483648. A unit of 1.0 would
        // give 4294967296, one more than fits, and is held at the largest value.
        return static_cast<std::uint32_t>(std::min(std::floor(unit * 4294967296.0), 4294967295.0));
    }

private:
    std::vector<double> _units;
    std::size_t _next = 0;
};

// Starts a fresh list from its first value, and whatever was left of the previous one is dropped.
// Call it right before the action whose draws matter.
void Script(std::vector<double> units)
{
    engine::Random::Replace(std::make_unique<Draws>(std::move(units)));
}

// The card's scene from the build list, hearing a fake microphone that gets one block of samples a frame.
struct CherryRun : CardSceneRun
{
    engine::AnimatorSystem animation{app}; // the cherry's fall; the harness itself runs no animators
    // Shared with the factory below, so the blocks queued in Frames reach the same device the
    // microphone records from.
    std::shared_ptr<engine::FakeCaptureDevice> device = std::make_shared<engine::FakeCaptureDevice>();
    CherryBlossomsMain* main = nullptr;
    CherryBlossomsMofli* mofli = nullptr;
    // The value of every sample in the blocks queued from now on. Zero is silence, and it can be
    // changed between frames.
    float level = 0.0f;

    CherryRun()
    {
        // Scripted before the load so that the scene's start draws zeros too. A chance draw of
        // zero is below the 0.75 a fall object needs, so none turns up unasked.
        Script({0.0});
        // Has to be in place before the scene loads, so that a recording started by the card opens
        // the fake device.
        engine::Microphone::SetDeviceFactory([this] { return device; });
        EXPECT_TRUE(loader.LoadScene("CherryBlossoms"));
        Frames(1);
        main = engine::FindObjectOfType<CherryBlossomsMain>();
        mofli = engine::FindObjectOfType<CherryBlossomsMofli>();
        EXPECT_TRUE(RunUntilPlaying());
        Frames(30);
        // Drops the sounds of the start and the settling frames, which would otherwise be part of
        // the tests' counts.
        engine::AudioMixer::Shared().ClearPlayed();
    }
    ~CherryRun()
    {
        // Recording ends before its factory is removed. The factory captures this run, so it must
        // not stay registered once the run is gone.
        engine::Microphone::End();
        engine::Microphone::SetDeviceFactory(nullptr);
        engine::Microphone::SetPermissionCheck(nullptr);
        engine::Random::Replace(nullptr);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The block is queued before the frame that is to hear it, and only while recording.
            if (engine::Microphone::IsRecording())
                device->QueueBlock(std::vector<float>(BLOCK, level));
            app.Frame();
        }
    }
    // Rounds to the nearest whole frame, so 0.25 s is 15 frames and 0 s runs none.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }
    CherryBlossomsBlossom& Blossom(std::size_t i) const { return *main->blossoms.at(i); }
    ActiveObjectSelector& FallSelector() const { return *main->activeObjectSelector; }
    int MofliPose() const { return mofli->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    // The fall objects start hidden, where a find does not reach: they are looked up through their selector.
    template <typename T>
    T& Fall() const
    {
        // Takes the first object carrying the component and skips empty entries.
        for (const auto& object : FallSelector().objArray)
            if (T* found = object ? object->GetComponent<T>() : nullptr)
                return *found;
        ADD_FAILURE() << "no fall object of the type";
        // The function returns a reference and has nothing to refer to here, so it stops the
        // program after reporting the failure.
        std::abort();
    }
    void TapWorld(glm::vec3 world)
    {
        // Press and release each get a frame of their own, so a tap moves the scene on by two
        // frames. Both use the same world point, even if the target has moved in between.
        engine::Input::InjectTouch(2, engine::TouchAction::Down, Pixel(world));
        Frames(1);
        engine::Input::InjectTouch(2, engine::TouchAction::Up, Pixel(world));
        Frames(1);
    }
};

} // namespace

TEST(CherryBlossomsScene, TheTreeTheMascotAndTheFallObjectsAreAuthored)
{
    // Created before the run, so errors logged while the scene loads are caught by the check at
    // the end.
    engine::CaptureLog log;
    CherryRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_GE(run.main->blossoms.size(), 5u);
    for (std::size_t i = 0; i < run.main->blossoms.size(); ++i)
    {
        SCOPED_TRACE("blossom " + std::to_string(i));
        const CherryBlossomsBlossom& blossom = run.Blossom(i);
        ASSERT_TRUE(blossom.easerMove);
        const auto* snap = blossom.easerMove->GetComponent<VyxScaleSnap>();
        ASSERT_NE(snap, nullptr);
        EXPECT_EQ(snap->tgtScale, 1.0f);
        const engine::ParticleSystem* petals = blossom.particle();
        ASSERT_NE(petals, nullptr);
        EXPECT_FALSE(petals->looping);
        EXPECT_FALSE(petals->playOnAwake);
        EXPECT_FALSE(petals->IsPlaying());
        // A blossom falls straight down: the end point keeps the x of its home position and takes
        // its height from fallPosY.
        EXPECT_FLOAT_EQ(blossom.fallPos.y, blossom.fallPosY);
        EXPECT_FLOAT_EQ(blossom.fallPos.x, blossom.defPos.x);
    }
    ASSERT_TRUE(run.main->frontCollider);
    EXPECT_FALSE(run.main->frontCollider->ActiveSelf());
    const ActiveObjectSelector& fall = run.FallSelector();
    ASSERT_EQ(fall.objArray.size(), 3u);
    EXPECT_NE(fall.objArray[0]->GetComponent<CherryBlossomsCat>(), nullptr);
    EXPECT_NE(fall.objArray[1]->GetComponent<CherryBlossomsCaterpillar>(), nullptr);
    EXPECT_NE(fall.objArray[2]->GetComponent<CherryBlossomsCherry>(), nullptr);
    // Without a default object the selector has nothing to fall back on, so all three stay hidden
    // until one is picked.
    EXPECT_FALSE(fall.defaultObj);
    for (const auto& object : fall.objArray)
        EXPECT_FALSE(object->ActiveSelf());

    const auto& poses = *run.mofli->GetComponent<ActiveObjectSelector>();
    EXPECT_EQ(poses.objArray.size(), 6u);
    EXPECT_EQ(run.mofli->GetComponent<SequencialObjectController>()->seqObjList.size(), 3u);
    for (const ThreeLanguagesAudioClips* set :
         {&run.mofli->talkSE, &run.mofli->surpriseCatSE, &run.mofli->surpriseCaterpillarSE, &run.mofli->eatCherrySE_B,
          &run.mofli->sadSE})
        for (const auto* clips : {&set->clips_JP, &set->clips_EN, &set->clips_CN})
            EXPECT_FALSE(clips->empty());
    EXPECT_TRUE(run.mofli->eatCherrySE_A);
    EXPECT_TRUE(run.main->blossomTouchSE && run.main->blossomsFallSE && run.main->blessSE);
    EXPECT_GE(run.main->kotoSE.size(), 3u);
    const auto& cat = run.Fall<CherryBlossomsCat>();
    EXPECT_FALSE(cat.crySE.empty());
    EXPECT_GE(cat.runSpeed, 1.5f);

    // A real tap on a blossom chimes, plucks a note and bursts it into petals.
    run.TapWorld(run.Blossom(0).GetTransform().Position());
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("koto_"), 1);
    EXPECT_TRUE(run.Blossom(0).particle()->IsPlaying());
    // A tap on the mascot makes it talk.
    run.TapWorld(run.mofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(run.mofli->state, MofliState::TALK);
    EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_TALK);
    run.Seconds(3.0f);
    EXPECT_EQ(run.mofli->state, MofliState::DEFAULT) << "back at rest when its voice has ended";
    EXPECT_EQ(run.MofliPose(), 0);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(CherryBlossomsScene, TheToolBarHidesTheTitleAndDrawsTheMascotAsASilhouette)
{
    CherryRun run;
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto& title = *engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    // Pose 0 is the resting pose, the one shown while the mascot is in DEFAULT, so its sprite
    // shows the colour change.
    const auto& face =
        *run.mofli->GetComponent<ActiveObjectSelector>()->objArray[0]->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_FALSE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    // Both flags are static and outlive the scene, so they are cleared for the tests that follow.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}

TEST(CherryBlossomsScene, TwentyTapsWithinTwoSecondsOfAWindowsFirstDropEveryBlossom)
{
    struct Case
    {
        const char* name;
        std::vector<float> tapTimes; // seconds from the first tap
        bool massFall;
        int chimes;
        int countAfter;
    };
    std::vector<float> nineteen, twenty, late;
    // Taps at 0, 0.1 and so on up to 1.8 s, which leaves room for a twentieth on either side of
    // the 2 s limit.
    for (int i = 0; i < 19; ++i)
        nineteen.push_back(0.1f * static_cast<float>(i));
    twenty = nineteen;
    twenty.push_back(1.95f);
    late = nineteen;
    late.push_back(2.1f); // past the window opened by the first tap
    // The tap that sets off the mass fall is counted but does not chime, hence 19 chimes with a
    // count of 20. A late twentieth tap chimes like the others and is the first of a new window,
    // hence 20 chimes with a count of 1.
    const std::vector<Case> cases{
        {"nineteen quick taps", nineteen, false, 19, 19},
        {"the twentieth within 2 s", twenty, true, 19, 20},
        {"the twentieth after 2 s opens a new window", late, false, 20, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CherryRun run;
        float now = 0.0f;
        for (const float t : c.tapTimes)
        {
            // Waits just the gap since the previous tap. From 1.8 s, or frame 108, the twentieth
            // comes at frame 117 or 126, and the window closes at frame 120.
            run.Seconds(t - now);
            now = t;
            // Called directly, because a tap through the touch input would take two frames and
            // shift the times.
            run.Blossom(0).Play();
        }
        run.Frames(1);
        EXPECT_EQ(run.main->IsFallingBlossoms, c.massFall);
        EXPECT_EQ(CardSceneRun::PlayedCount("chime"), c.chimes);
        EXPECT_EQ(CardSceneRun::PlayedCount("blossoms_fall"), c.massFall ? 1 : 0);
        EXPECT_EQ(run.main->touchCount, c.countAfter);
    }
}

TEST(CherryBlossomsScene, AfterAMassFallAndItsResetTwentyQuickTapsDropTheBlossomsAgain)
{
    CherryRun run;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        for (int i = 0; i < 20; ++i)
        {
            run.Blossom(1).Play();
            // Three frames a tap puts the twentieth 57 frames, or 0.95 s, after the first, well
            // inside the window.
            run.Frames(3);
        }
        EXPECT_TRUE(run.main->IsFallingBlossoms);
        // Both rounds use the same run, so the count of falls goes up by one each round.
        EXPECT_EQ(CardSceneRun::PlayedCount("blossoms_fall"), round + 1);
        run.Seconds(4.0f);
        // Must hold before the reset is tried, as the front collider ignores touches while the
        // fall is still playing.
        ASSERT_FALSE(run.main->IsPlayingFallBlossomsAnim);
        run.main->TouchFrontCollider();
        EXPECT_FALSE(run.main->IsFallingBlossoms);
        run.Frames(1);
        // The next tap opens a new window.
        run.Blossom(1).Play();
        EXPECT_EQ(run.main->touchCount, 1);
        // Lets the window of that single tap run out. Otherwise the tap would count towards the
        // next round, and the nineteenth tap there would already drop the blossoms.
        run.Seconds(2.5f);
    }
}

TEST(CherryBlossomsScene, TheMassFallDropsTheBlossomsInTurnAndATapAfterItsTailRestoresTheTree)
{
    CherryRun run;
    const std::size_t count = run.main->blossoms.size();
    for (int i = 0; i < 19; ++i)
        run.Blossom(0).Play();
    // The first nineteen taps share one frame. This frame keeps them apart from the twentieth,
    // whose effects are checked before another frame runs.
    run.Frames(1);
    run.Blossom(0).Play(); // the twentieth: the first blossom starts at once
    ASSERT_TRUE(run.main->IsPlayingFallBlossomsAnim);
    EXPECT_TRUE(run.main->frontCollider->ActiveSelf());
    // Each blossom starts 0.1 s after the one before: count the ones moving frame by frame.
    std::vector<int> startFrame(count, -1);
    for (int frame = 0; frame < 180; ++frame)
    {
        // Positions are read before the frame is run, so frame 0 is the state straight after the
        // twentieth tap. Each blossom keeps the first frame in which it was seen away from home.
        for (std::size_t i = 0; i < count; ++i)
            if (startFrame[i] < 0 &&
                glm::distance(run.Blossom(i).easerMove->GetTransform().Position(), run.Blossom(i).defPos) > 1e-4f)
                startFrame[i] = frame;
        run.Frames(1);
    }
    // 0.1 s is 6 frames, and one frame either way is allowed because a start falls on a whole
    // frame.
    for (std::size_t i = 1; i < count; ++i)
        EXPECT_NEAR(startFrame[i] - startFrame[i - 1], 6, 1) << "blossom " << i;
    EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_SAD);
    EXPECT_EQ(CardSceneRun::PlayedCount("sad_"), 1);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_FALSE(run.Blossom(i).easerMove->GetGameObject().ActiveSelf()) << "fallen and hidden " << i;

    // The tail lasts 3 s after the last blossom started; the front collider ignores taps until then.
    const float lastStart = static_cast<float>(count - 1) * 0.1f;
    // The loop above has used up 3 s already, and this stops 0.1 s before the tail ends. With five
    // blossoms the last starts at 0.4 s and the tail ends at 3.4 s, so this waits 0.3 s to reach
    // 3.3 s.
    run.Seconds(lastStart + 3.0f - 3.0f - 0.1f);
    EXPECT_TRUE(run.main->IsPlayingFallBlossomsAnim);
    run.TapWorld({0.0f, -0.6f, 0.0f});
    EXPECT_TRUE(run.main->IsFallingBlossoms);
    // Together with the two frames of the tap this passes the end of the tail, so the same tap
    // should now work.
    run.Seconds(0.3f);
    EXPECT_FALSE(run.main->IsPlayingFallBlossomsAnim);
    EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_SAD) << "the mascot stays sad until the reset";

    run.TapWorld({0.0f, -0.6f, 0.0f});
    EXPECT_FALSE(run.main->IsFallingBlossoms);
    EXPECT_FALSE(run.main->frontCollider->ActiveSelf());
    EXPECT_EQ(run.MofliPose(), 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        const engine::Transform& flower = run.Blossom(i).easerMove->GetTransform();
        EXPECT_TRUE(flower.GetGameObject().ActiveSelf());
        EXPECT_LT(glm::distance(flower.Position(), run.Blossom(i).defPos), 1e-4f);
        EXPECT_LT(flower.LocalScale().x, 0.5f) << "a restored flower grows from nothing";
    }
    run.Seconds(2.0f);
    // The flower is back at its place at once, but its size needs time to grow to the full scale
    // of 1.
    EXPECT_NEAR(run.Blossom(0).easerMove->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST(CherryBlossomsScene, BlowingSendsOneGustAtATimeAndNoneFromTheMassFallUntilTheReset)
{
    CherryRun run;
    engine::ParticleSystem& gust = *run.main->blessParticle;
    run.level = LOUD;
    // Gives the loudness a few frames to be heard and turned into a gust.
    run.Frames(3);
    EXPECT_TRUE(gust.IsPlaying());
    EXPECT_EQ(CardSceneRun::PlayedCount("gust"), 1);
    // Continuing loudness: another gust only once the last has played out, never two at once.
    int gusts = 1;
    bool wasPlaying = true;
    for (int frame = 0; frame < 60 * 12; ++frame)
    {
        run.Frames(1);
        const int played = CardSceneRun::PlayedCount("gust");
        if (played > gusts)
        {
            // wasPlaying still holds the state at the end of the previous frame, which shows
            // whether the last gust had finished before this one began.
            EXPECT_FALSE(wasPlaying) << "a gust started while one was playing";
            EXPECT_EQ(played, gusts + 1);
            gusts = played;
        }
        wasPlaying = gust.IsPlaying();
    }
    EXPECT_GE(gusts, 3);

    run.level = 0.0f;
    // Silence long enough for the last gust to play out, so a gust seen later must be a new one.
    run.Seconds(6.0f);
    ASSERT_FALSE(gust.IsPlaying());
    for (int i = 0; i < 20; ++i)
        run.Blossom(2).Play();
    ASSERT_TRUE(run.main->IsFallingBlossoms);
    const int before = CardSceneRun::PlayedCount("gust");
    run.level = LOUD;
    run.Seconds(6.0f); // the mass fall, its tail and the bare tree
    EXPECT_EQ(CardSceneRun::PlayedCount("gust"), before);
    EXPECT_FALSE(gust.IsPlaying());
    run.main->TouchFrontCollider();
    // The level is still LOUD, so the reset alone is enough to let the next gust start.
    run.Frames(3);
    EXPECT_EQ(CardSceneRun::PlayedCount("gust"), before + 1);
}

TEST(CherryBlossomsScene, TheChimesQuieterChannelIsBackAtFullVolumeForTheNextSound)
{
    CherryRun run;
    AudioManager& audio = *AudioManager::Instance();
    run.Blossom(0).Play();
    // Taken as a copy, since the sounds played later in this test are added to the list it comes
    // from.
    const engine::PlayedSound chime = engine::AudioMixer::Shared().Played().front();
    ASSERT_NE(chime.clip.find("chime"), std::string::npos);
    const engine::AudioSource* channel = nullptr;
    // The played sound names its source only by id, so the channel is found by comparing ids.
    for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
        if (source->Id() == chime.source)
            channel = source;
    ASSERT_NE(channel, nullptr);
    EXPECT_FLOAT_EQ(channel->volume, CherryBlossomsMain::BLOSSOM_VOLUME);
    run.Seconds(1.5f);
    // Later plays without a handle take channels in turn; the one that lands on the chime's plays at full volume.
    bool reused = false;
    // Two rounds of the channels at most, so the search ends even if the chime's channel never
    // comes up. The check after the loop then fails.
    for (int i = 0; i < 2 * AudioManager::SE_CACHE_SIZE && !reused; ++i)
    {
        const AudioHandle next = audio.PlayManageSE(run.main->kotoSE.front());
        if (engine::AudioMixer::Shared().Played().back().source != chime.source)
            continue;
        reused = true;
        // Read both through the handle and from the source itself, so a volume kept in just one of
        // them would show.
        EXPECT_FLOAT_EQ(audio.GetVolumeSE(next), 1.0f);
        EXPECT_FLOAT_EQ(channel->volume, 1.0f);
    }
    EXPECT_TRUE(reused);
}

TEST(CherryBlossomsScene, AFallObjectComesOnADrawOfSeventyFiveInAHundredAndOnlyWhileTheMascotRests)
{
    struct Case
    {
        double chance;
        double pick;
        bool talking;
        int shown; // index of the fall object shown, -1 for none
    };
    // The first draw decides whether anything falls, and 0.75 itself is enough. The second picks
    // among the three: 0.0 gives the cat, 0.5 the caterpillar and 0.9 the cherry, as 0.9 × 3 = 2.7
    // falls in the last third. The final case would show the caterpillar if the mascot were not
    // talking.
    for (const Case& c : {Case{0.749, 0.0, false, -1}, Case{0.75, 0.0, false, 0}, Case{0.9, 0.5, false, 1},
                          Case{1.0, 0.9, false, 2}, Case{0.9, 0.5, true, -1}})
    {
        SCOPED_TRACE(std::to_string(c.chance) + " " + std::to_string(c.pick) + (c.talking ? " talking" : ""));
        CherryRun run;
        if (c.talking)
            run.mofli->Talk();
        // Set after the mascot has begun to talk, so any draws made by then do not use up the
        // list.
        Script({c.chance, c.pick, 0.0});
        run.main->PlayFallObj();
        const ActiveObjectSelector& fall = run.FallSelector();
        // With -1 no index matches, so all three must be hidden.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fall.objArray[static_cast<std::size_t>(i)]->ActiveSelf(), i == c.shown) << i;
        if (c.shown >= 0)
        {
            EXPECT_EQ(run.mofli->state, c.shown == 2 ? MofliState::EAT : MofliState::SURPRISE);
        }
    }
}

TEST(CherryBlossomsScene, TheCatDropsStartlesTheMascotRunsOffAndEndsThroughTheController)
{
    // The third draw chooses the way the cat runs: 0.75 is right and 0.25 is left.
    for (const double side : {0.75, 0.25})
    {
        SCOPED_TRACE(side);
        CherryRun run;
        CherryBlossomsCat& cat = run.Fall<CherryBlossomsCat>();
        Script({0.9, 0.0, side});
        run.main->PlayFallObj();
        ASSERT_TRUE(cat.GetGameObject().ActiveSelf());
        EXPECT_EQ(CardSceneRun::PlayedCount("meow_"), 1);
        EXPECT_EQ(run.mofli->state, MofliState::SURPRISE);
        run.Seconds(0.25f);
        run.TapWorld(cat.GetTransform().Position()); // falling: nothing
        // Together with the first wait and the tap this is about 0.58 s after the drop, by which
        // time the cat has landed but not yet started to run.
        run.Seconds(0.3f);
        EXPECT_LT(glm::distance(cat.GetTransform().Position(), cat.fallPos), 1e-3f);
        EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_SURPRISE);
        EXPECT_EQ(CardSceneRun::PlayedCount("surprise_cat_"), 1);
        run.TapWorld(cat.GetTransform().Position()); // sitting: nothing
        // The single cry is the one from the drop, so neither tap has added another.
        EXPECT_EQ(CardSceneRun::PlayedCount("meow_"), 1);
        EXPECT_EQ(cat.state, CherryBlossomsCatState::FALL);
        run.Seconds(0.5f);
        const bool right = side > 0.5;
        EXPECT_EQ(cat.state, right ? CherryBlossomsCatState::RUNRIGHT : CherryBlossomsCatState::RUNLEFT);
        EXPECT_EQ(cat.sequencialObjectController->curSeqObj->name, "Run");
        // The time left to the end of the run. A cat with 3 units to go at a speed of 1.5 needs 2
        // s, so it must still be there at 1.8 s and gone by 2.2 s.
        const float seconds =
            glm::distance(cat.GetTransform().Position(), right ? cat.rightEnd : cat.leftEnd) / cat.runSpeed;
        run.Seconds(seconds - 0.2f);
        EXPECT_TRUE(cat.GetGameObject().ActiveSelf());
        run.Seconds(0.4f);
        EXPECT_FALSE(cat.GetGameObject().ActiveSelf()) << "hidden again through the controller";
        // Back at its starting point, ready to drop again.
        EXPECT_LT(glm::distance(cat.GetTransform().Position(), cat.defPos), 1e-4f);
        EXPECT_EQ(run.mofli->state, MofliState::DEFAULT);
        EXPECT_EQ(run.MofliPose(), 0);
    }
}

TEST(CherryBlossomsScene, EachTapOnTheRunningCatMakesItCryAndTurn)
{
    CherryRun run;
    CherryBlossomsCat& cat = run.Fall<CherryBlossomsCat>();
    Script({0.9, 0.0, 0.75}); // the cat, running right
    run.main->PlayFallObj();
    run.Seconds(1.5f);
    ASSERT_EQ(cat.state, CherryBlossomsCatState::RUNRIGHT);
    EXPECT_NEAR(cat.GetTransform().Right().x, -1.0f, 1e-4f) << "mirrored to face right";
    // The cat starts out running right, so the first tap must turn it left and the second right
    // again.
    for (const auto expected : {CherryBlossomsCatState::RUNLEFT, CherryBlossomsCatState::RUNRIGHT})
    {
        const int cries = CardSceneRun::PlayedCount("meow_");
        // Taken before the tap, so both the tap and the distance covered afterwards are measured
        // from here.
        const glm::vec3 at = cat.GetTransform().Position();
        run.TapWorld(at);
        EXPECT_EQ(cat.state, expected);
        EXPECT_EQ(CardSceneRun::PlayedCount("meow_"), cries + 1);
        run.Seconds(0.3f);
        const float moved = cat.GetTransform().Position().x - at.x;
        EXPECT_TRUE(expected == CherryBlossomsCatState::RUNLEFT ? moved < 0.0f : moved > 0.0f) << moved;
    }
    EXPECT_TRUE(cat.GetGameObject().ActiveSelf());
}

TEST(CherryBlossomsScene, TheCaterpillarDropsOnItsThreadWrigglesAndClimbsBack)
{
    CherryRun run;
    CherryBlossomsCaterpillar& caterpillar = run.Fall<CherryBlossomsCaterpillar>();
    Script({0.9, 0.5, 0.0});
    run.main->PlayFallObj();
    ASSERT_TRUE(caterpillar.GetGameObject().ActiveSelf());
    EXPECT_EQ(CardSceneRun::PlayedCount("caterpillar_drop"), 1);
    // The part that moves up and down is an object of its own, apart from the fall object that the
    // selector shows and hides.
    const engine::Transform& body = caterpillar.catepillarObj->GetTransform();
    const engine::LineRenderer& thread = *caterpillar.lineRenderer;
    // The thread runs from the emitter to where the caterpillar is drawn, every frame.
    for (int frame = 0; frame < 44; ++frame)
    {
        // Read before the frame, because the thread's lower end is expected where the body stood
        // when the frame began, not where it has moved to since.
        const glm::vec3 drawnAt = body.Position();
        run.Frames(1);
        ASSERT_EQ(thread.PositionCount(), 2);
        EXPECT_LT(glm::distance(thread.positions[0], caterpillar.emitter->GetTransform().Position()), 1e-4f);
        EXPECT_LT(glm::distance(thread.positions[1], drawnAt), 1e-4f) << frame;
    }
    // The 44 frames above make 0.73 s, just past the 0.7 s of the drop.
    EXPECT_LT(glm::distance(body.Position(), caterpillar.fallPos), 1e-3f) << "down in 0.7 s";
    EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_SURPRISE);
    EXPECT_EQ(caterpillar.sequencialObjectController->curSeqObj->name, "Wriggle");
    // Length of the wriggle in seconds, its number of images divided by the images per second: 12
    // images at 8 a second would take 1.5 s.
    const float wriggle = static_cast<float>(caterpillar.sequencialObjectController->curSeqObj->objList.size()) /
                          caterpillar.sequencialObjectController->curSeqObj->fps;
    run.Seconds(wriggle - 0.2f);
    EXPECT_LT(glm::distance(body.Position(), caterpillar.fallPos), 1e-3f) << "still while it wriggles";
    // Passes the end of the wriggle and leaves a full 0.7 s for the climb, with about 0.1 s to
    // spare.
    run.Seconds(0.3f + 0.7f);
    EXPECT_LT(glm::distance(body.Position(), caterpillar.defPos), 1e-3f) << "back up in 0.7 s";
    run.Frames(2);
    EXPECT_FALSE(caterpillar.GetGameObject().ActiveSelf());
    EXPECT_EQ(run.mofli->state, MofliState::DEFAULT);
}

TEST(CherryBlossomsScene, TheCherryIsEatenOnlyOnceItsFallHasRunPastItsEnd)
{
    CherryRun run;
    CherryBlossomsCherry& cherry = run.Fall<CherryBlossomsCherry>();
    // The first 0.9 passes the chance of 0.75 and the second picks index 2, the cherry.
    Script({0.9, 0.9, 0.0});
    run.main->PlayFallObj();
    ASSERT_TRUE(cherry.cherry->ActiveSelf());
    EXPECT_EQ(run.mofli->state, MofliState::EAT);
    EXPECT_EQ(CardSceneRun::PlayedCount("cherry_fall"), 1);
    const engine::Animator& animator = *cherry.animator;
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(CherryBlossomsCherry::FALL_STATE));
    int frames = 0;
    // The fall is over once the normalised time is above 1, so exactly 1 still counts as falling.
    // The limit of 300 frames, or 5 s, ends the loop if the animation does not advance.
    while (animator.GetCurrentAnimatorStateInfo(0).normalizedTime <= 1.0f && frames < 300)
    {
        EXPECT_EQ(CardSceneRun::PlayedCount("eat_a"), 0) << "eaten before the fall ended";
        run.Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 300);
    run.Frames(1); // the next physics step sees it
    EXPECT_EQ(CardSceneRun::PlayedCount("eat_a"), 1);
    EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_EAT_A);
    EXPECT_FALSE(cherry.GetGameObject().ActiveSelf());
    // Eating shows two poses one after the other, and this is long enough for the second to have
    // replaced the first.
    run.Seconds(0.6f);
    EXPECT_EQ(run.MofliPose(), CherryBlossomsMofli::POSE_EAT_B);
    run.Seconds(2.0f);
    EXPECT_EQ(run.mofli->state, MofliState::DEFAULT);

    // A reset during a second fall leaves the mascot waiting in EAT until it is reset itself.
    Script({0.9, 0.9, 0.0});
    run.main->PlayFallObj();
    run.Seconds(0.3f);
    // The cherry is taken away 0.3 s into its fall, before it could be eaten, so nothing tells the
    // mascot to leave EAT and the count of eat_a stays at 1.
    run.main->ResetCurFallObj();
    run.Seconds(2.0f);
    EXPECT_EQ(run.mofli->state, MofliState::EAT);
    EXPECT_EQ(CardSceneRun::PlayedCount("eat_a"), 1);
    // These draws would bring the cat if the mascot were at rest, so its state alone keeps the cat
    // hidden.
    Script({0.9, 0.0, 0.0});
    run.main->PlayFallObj();
    EXPECT_FALSE(run.FallSelector().objArray[0]->ActiveSelf()) << "nothing falls while it waits";
    run.mofli->Reset();
    EXPECT_EQ(run.mofli->state, MofliState::DEFAULT);
}
