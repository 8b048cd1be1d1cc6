/*
 * Plays the loaded UFO scene through its buttons and checks steering, catching, the phases of a
 * round, the sound and the scrolling. The saucer stays in the middle of the screen while its ring
 * coordinate changes, and everything else is drawn relative to it on a ring 30 units long. UFOMain
 * holds the current phase, and the body, characters, mascot and sound follow its changes. Tests
 * put characters at chosen ring positions before a press, because left alone they run about. Where
 * no frame may pass between two steps, they call the handlers directly instead of touching.
 */
#include "cards/UFO/UFOBody.h"
#include "cards/UFO/UFOButton.h"
#include "cards/UFO/UFOCharactrer.h"
#include "cards/UFO/UFOMain.h"
#include "cards/UFO/UFOMofli.h"
#include "cards/UFO/UFOSound.h"
#include "cards/UFO/UFOStar.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

// A loaded scene with shortcuts to its main components. The pointers belong to the scene and last
// no longer than this run.
struct UFORun : CardSceneRun
{
    UFOMain* main = nullptr;
    UFOBody* body = nullptr;
    UFOSound* sound = nullptr;
    std::vector<UFOCharactrer*> critters;

    // With play set to false the scene is left as loading made it, still in START, so that the
    // first start can be examined.
    explicit UFORun(bool play = true)
    {
        EXPECT_TRUE(loader.LoadScene("UFO"));
        main = engine::FindObjectOfType<UFOMain>();
        body = engine::FindObjectOfType<UFOBody>();
        sound = engine::FindObjectOfType<UFOSound>();
        // Keeps the critters in the order of their names, which tests rely on when they use an
        // index as the number in "Critter1". One that is not found is skipped, and would shift the
        // later ones.
        for (int i = 0; i < 4; ++i)
            if (engine::GameObject* critter = engine::FindGameObject("Critter" + std::to_string(i)))
                critters.push_back(critter->GetComponent<UFOCharactrer>());
        if (play)
        {
            EXPECT_TRUE(RunUntilPlaying());
            app.Frame();
        }
    }
    static glm::vec3 At(const std::string& path) { return engine::FindGameObject(path)->GetTransform().Position(); }
    // Different finger numbers allow two buttons to be held at once. The touch also runs a frame,
    // so its effect can be checked straight after.
    void Press(const std::string& button, int finger = 1)
    {
        Touch(finger, engine::TouchAction::Down, At("Buttons/" + button));
    }
    void Release(const std::string& button, int finger = 1)
    {
        Touch(finger, engine::TouchAction::Up, At("Buttons/" + button));
    }
    static int Look(const std::string& path)
    {
        return engine::FindGameObject(path)->GetComponent<ActiveObjectSelector>()->CurObjIndex();
    }
    // Puts a character at a ring coordinate, standing, so that the next frame moves it by nothing.
    void Park(std::size_t critter, float position) const
    {
        critters[critter]->curPos = position;
        critters[critter]->curVel = 0.0f;
    }
    void ParkAllFar() const
    {
        // Places them 12 to 13.5 units ahead of the saucer: far beyond the reach of a catch, yet
        // below 15, so they do not wrap round to the other side.
        for (std::size_t i = 0; i < critters.size(); ++i)
            Park(i, body->curPos + 12.0f + static_cast<float>(i) * 0.5f);
    }
    // A handle carries only an id, so the channel has to be looked up among those of the manager.
    // Gives null when nothing has been played or no channel bears the id.
    static AudioChannel* ChannelOf(const std::optional<AudioHandle>& handle)
    {
        if (!handle)
            return nullptr;
        for (const auto& channel : AudioManager::Instance()->seChannels)
            if (channel && channel->Id == handle->Id)
                return channel.Get();
        return nullptr;
    }
    AudioChannel* Channel() const { return ChannelOf(sound->handle); }
    std::string Playing() const
    {
        // A channel that exists but has stopped counts as silence, which is reported as an empty
        // name.
        AudioChannel* channel = Channel();
        return channel && channel->IsPlaying() ? channel->ClipName() : std::string();
    }
    std::string ClipOf(UFOState state) const
    {
        for (const UFOSoundeSet& set : sound->soundeSets)
            if (set.state == state)
                return set.clip->name;
        return {};
    }
};

// Reports each logged error as a failure of its own, with its text, so that the cause can be read
// from the test output.
void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(UFOMain, RingPositionsAreDrawnRelativeToTheSaucerWrappedIntoHalfTheRing)
{
    UFORun run;
    struct Case
    {
        float ufo, thing, drawn;
    };
    // The drawn place is the thing's coordinate minus the saucer's, moved by whole rings of 30
    // into -15 to 15. 16 becomes 16 - 30 = -14; 46 needs two rings and gives -14 as well; with the
    // saucer at 10, 26 is 16 ahead and again drawn at -14.
    for (const Case& c : {Case{0, 16, -14}, Case{0, -16, 14}, Case{0, 14.5f, 14.5f}, Case{0, 46, -14},
                          Case{10, 26, -14}, Case{-3, -3, 0}, Case{0, -45.5f, 14.5f}})
    {
        run.body->curPos = c.ufo;
        EXPECT_NEAR(run.main->CalculatePosition(c.thing), c.drawn, 1e-4f) << c.ufo << " " << c.thing;
    }
    // Saucer and characters are brought to a halt, so that the next frame draws them exactly where
    // they were put.
    run.body->curPos = 0.0f;
    run.body->curVel = 0.0f;
    run.ParkAllFar();
    // Overrides the far places of the first two, one just beyond each edge of the ring.
    run.Park(0, 16.0f);
    run.Park(1, -16.0f);
    run.app.Frame();
    EXPECT_NEAR(run.critters[0]->GetTransform().Position().x, -14.0f, 1e-4f);
    EXPECT_NEAR(run.critters[1]->GetTransform().Position().x, 14.0f, 1e-4f);
    EXPECT_EQ(run.body->GetTransform().Position().x, 0.0f);
}

TEST(UFOBody, HoldingLeftScrollsFasterAndTiltsThenTheReleaseCoastsToAStop)
{
    UFORun run;
    engine::CaptureLog log;
    run.ParkAllFar();
    ASSERT_EQ(run.main->curState, UFOState::STOP);
    const float start = run.body->curPos;
    // The press already runs the first frame of movement, which is why the loop below checks
    // before it advances.
    run.Press("LeftButton");
    ASSERT_EQ(run.main->curState, UFOState::MOVE_LEFT);
    EXPECT_EQ(UFORun::Look("Buttons/LeftButton"), UFOButton::PRESSED_LOOK);
    EXPECT_EQ(UFORun::Look("Mofli"), UFOMofli::POSE_LEFT);
    float travelled = 0.0f;
    for (int frame = 1; frame <= 14; ++frame)
    {
        // The speed grows by 0.04 a frame up to 0.4, reached in frame 10, and the tilt by 1 degree
        // a frame up to 10. Fourteen frames therefore also cover four at the limit.
        const float speed = std::min(0.04f * static_cast<float>(frame), 0.4f);
        travelled += speed;
        EXPECT_NEAR(run.body->curVel, -speed, 1e-4f) << frame;
        EXPECT_NEAR(run.body->curRotate.z, std::min(static_cast<float>(frame), 10.0f), 1e-4f) << frame;
        EXPECT_NEAR(run.body->GetTransform().LocalEulerAngles().z, std::min(static_cast<float>(frame), 10.0f), 1e-3f);
        EXPECT_EQ(run.body->GetTransform().Position().x, 0.0f) << "the saucer stays put";
        // Leaves out the last frame, because the release below runs one itself and the sums would
        // otherwise be one frame short.
        if (frame < 14)
            run.app.Frame();
    }
    // The ten growing steps add up to 2.2 and the four at full speed to 1.6, so the saucer has
    // gone 3.8 to the left.
    EXPECT_NEAR(run.body->curPos, start - travelled, 1e-3f);
    run.Release("LeftButton");
    EXPECT_EQ(run.main->curState, UFOState::STOP);
    EXPECT_EQ(UFORun::Look("Buttons/LeftButton"), UFOButton::RELEASED_LOOK);
    // Starts at 1 because the release has already run one frame of coasting, from -0.4 to -0.36.
    int frames = 1;
    float previous = -0.4f;
    while (run.body->curVel != 0.0f && frames < 20)
    {
        EXPECT_NEAR(run.body->curVel, previous + 0.04f, 1e-4f) << frames;
        EXPECT_NEAR(run.body->curRotate.z, 10.0f - static_cast<float>(frames), 1e-4f) << frames;
        previous = run.body->curVel;
        run.app.Frame();
        ++frames;
    }
    EXPECT_GE(previous, -0.0401f) << "stops once below 0.04";
    // Slowing from 0.4 by 0.04 takes ten frames; the eleventh allows for a rounding remainder just
    // short of zero.
    EXPECT_LE(frames, 11);
    // The tilt goes back by 1 degree a frame from 10, so these extra frames bring it to rest
    // whatever the exact stopping frame was.
    run.app.RunFrames(10);
    EXPECT_EQ(run.body->curRotate.z, 0.0f);
    ExpectNoErrors(log);
}

TEST(UFOBody, TheLastPressedButtonWinsAndReleasesInLockedPhasesAreOnlyRecorded)
{
    UFORun run;
    run.ParkAllFar();
    run.Press("LeftButton", 1);
    run.Press("RightButton", 2);
    EXPECT_EQ(run.main->curState, UFOState::MOVE_RIGHT);
    EXPECT_FALSE(run.body->isTouchLeft) << "pressing right clears left";
    // Releasing does not fall back to the button still held: the flag for left was cleared by the
    // press on the right, and nothing sets it again until left is pressed anew.
    run.Release("RightButton", 2);
    EXPECT_EQ(run.main->curState, UFOState::STOP) << "left is still held, but its flag is gone";
    run.Release("LeftButton", 1);
    EXPECT_EQ(run.main->curState, UFOState::STOP);

    for (UFOState locked : {UFOState::START, UFOState::CATCH_SUCCESS, UFOState::END})
    {
        // The phase is set directly and the handlers are called without touches, so no change
        // callbacks or frames come in between that could move the phase on.
        run.main->curState = locked;
        run.body->OnTouchBeganLeftButton();
        EXPECT_EQ(run.main->curState, locked);
        EXPECT_TRUE(run.body->isTouchLeft);
        run.body->OnTouchBeganCenterButton();
        EXPECT_TRUE(run.body->isTouchCenter);
        // The flags exclude each other even while the phase is locked: a new press still clears
        // the one before it.
        EXPECT_FALSE(run.body->isTouchLeft);
        run.body->OnTouchEndCenterButton();
        EXPECT_FALSE(run.body->isTouchCenter);
        EXPECT_EQ(run.main->curState, locked);
    }
}

TEST(UFOCharactrer, OnePressCatchesOnlyTheFirstCharacterInTheFileAndTheChimeIsHeard)
{
    UFORun run;
    engine::CaptureLog log;
    run.ParkAllFar();
    // Both are within reach on either side of the saucer, so the test can tell a single catch from
    // a double one.
    run.Park(1, run.body->curPos + 0.4f);
    run.Park(2, run.body->curPos - 0.5f);
    run.Press("CatchButton");
    EXPECT_EQ(run.main->curState, UFOState::CATCH_SUCCESS);
    EXPECT_EQ(run.critters[1]->curCharacterState, UFOCharacterState::CATCHED);
    EXPECT_EQ(run.critters[2]->curCharacterState, UFOCharacterState::ESCAPE);
    EXPECT_EQ(UFORun::Look("Critter1"), UFOCharactrer::CATCHED_LOOK);
    EXPECT_EQ(UFORun::Look("Mofli"), UFOMofli::POSE_CATCH);
    EXPECT_EQ(run.Playing(), run.ClipOf(UFOState::CATCH_SUCCESS)) << "the chime replaced the beam on the one channel";
    run.Release("CatchButton");
    // It has been free to run since the first press, so it is brought back into reach; otherwise
    // the second press would find nobody and prove nothing.
    run.Park(2, run.body->curPos - 0.5f);
    run.Press("CatchButton");
    EXPECT_EQ(run.main->curState, UFOState::CATCH_SUCCESS) << "a press while rising is ignored";
    EXPECT_EQ(run.critters[2]->curCharacterState, UFOCharacterState::ESCAPE);
    run.Release("CatchButton");
    const float risen = run.critters[1]->GetTransform().Position().y;
    EXPECT_GT(risen, 0.02f) << "the caught one rises";

    int frames = 0;
    while (run.main->curState == UFOState::CATCH_SUCCESS && frames++ < 200)
        run.app.Frame();
    // Two seconds are 120 frames. The tolerance covers the few frames already spent by the presses
    // above.
    EXPECT_NEAR(frames, 120, 4) << "2 s";
    // With characters still free the round goes on in STOP; only the last catch leads to END.
    EXPECT_EQ(run.main->curState, UFOState::STOP) << "others still run";
    EXPECT_EQ(run.critters[1]->curCharacterState, UFOCharacterState::ON_UFO);
    EXPECT_EQ(run.critters[1]->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(UFORun::Look("Critter1"), UFOCharactrer::ON_UFO_LOOK);
    ExpectNoErrors(log);
}

TEST(UFOCharactrer, AFailedCatchIsTriedAgainAtTheNewPositionByTheNextPress)
{
    UFORun run;
    run.ParkAllFar();
    run.Press("CatchButton");
    EXPECT_EQ(run.main->curState, UFOState::CATCH) << "nobody near";
    EXPECT_EQ(run.Playing(), run.ClipOf(UFOState::CATCH));
    // Half a second without input, to show that a failed catch does not end by itself.
    run.app.RunFrames(30);
    EXPECT_EQ(run.main->curState, UFOState::CATCH) << "a failed catch waits for a button";
    run.Release("CatchButton");
    EXPECT_EQ(run.main->curState, UFOState::STOP);
    // Near the outer part of the reach. The catch is judged at the moment of the press, so the
    // earlier failure has no say in it.
    run.Park(3, run.body->curPos + 0.9f);
    run.Press("CatchButton");
    EXPECT_EQ(run.main->curState, UFOState::CATCH_SUCCESS);
    EXPECT_EQ(run.critters[3]->curCharacterState, UFOCharacterState::CATCHED);
    run.Release("CatchButton");
}

TEST(UFOCharactrer, ACaughtRunnerKeepsItsSpeedAndItsRun)
{
    UFORun run;
    run.ParkAllFar();
    run.Park(0, run.body->curPos + 2.0f);
    // The character stands 2 away, inside this distance, so it takes fright and runs off from the
    // saucer.
    run.critters[0]->willRunDistance = 5.0f;
    int frames = 0;
    // Waits for it to gather speed, for at most 60 frames in case it never starts.
    while (run.critters[0]->curVel < 0.1f && frames++ < 60)
        run.app.Frame();
    ASSERT_GE(run.critters[0]->curVel, 0.1f) << "it runs away to the right";
    EXPECT_EQ(run.critters[0]->GetTransform().LocalScale().x, -1.0f) << "mirrored: the pictures face left";
    // Only the position is changed. Park would also set the speed to 0, and the speed is what this
    // test is about.
    run.critters[0]->curPos = run.body->curPos + 0.5f;
    const float speed = run.critters[0]->curVel;
    // Called directly so that no frame passes after the speed was read; a touch would run one and
    // could change it before the catch.
    run.body->OnTouchBeganCenterButton();
    ASSERT_EQ(run.critters[0]->curCharacterState, UFOCharacterState::CATCHED);
    run.app.RunFrames(5);
    // An exact comparison, since the speed has to be left alone and not merely come out close.
    EXPECT_EQ(run.critters[0]->curVel, speed);
    SequencialObjectController* legs = run.critters[0]->GetComponentInChildren<SequencialObjectController>(true);
    EXPECT_EQ(legs->seqObjName, "move");
}

TEST(UFOMain, TheLastCatchEndsTheRoundAndTheMofliOrFiveSecondsStartANewOne)
{
    // Runs the round twice: once waiting for the five seconds to pass, once ending it early with a
    // tap on the mascot.
    for (bool tapMofli : {false, true})
    {
        engine::Random::Seed(5);
        UFORun run;
        engine::CaptureLog log;
        run.ParkAllFar();
        // Puts the others on board without a catch, so that character 0 is the last one free and
        // its catch has to end the round.
        for (std::size_t i = 1; i < run.critters.size(); ++i)
            run.critters[i]->ChangeCharacterState(UFOCharacterState::ON_UFO);
        run.Park(0, run.body->curPos - 0.3f);
        run.Press("CatchButton");
        run.Release("CatchButton");
        ASSERT_EQ(run.main->curState, UFOState::CATCH_SUCCESS);
        int frames = 0;
        while (run.main->curState == UFOState::CATCH_SUCCESS && frames++ < 200)
            run.app.Frame();
        EXPECT_NEAR(frames, 120, 4);
        ASSERT_EQ(run.main->curState, UFOState::END);
        EXPECT_EQ(run.Playing(), run.ClipOf(UFOState::END));
        EXPECT_EQ(UFORun::Look("Mofli"), UFOMofli::POSE_END);
        // Moves the saucer away from 0, so that its return at the new start can be seen.
        run.body->curPos = 7.0f;
        std::vector<float> before;
        for (UFOCharactrer* critter : run.critters)
            before.push_back(critter->curPos);

        frames = 0;
        // The tap must end the phase on its own, so only the other branch lets time go by.
        if (tapMofli)
            run.Tap(UFORun::At("Mofli"));
        else
            while (run.main->curState == UFOState::END && frames++ < 400)
                run.app.Frame();
        if (!tapMofli)
        {
            // Five seconds at 60 frames a second.
            EXPECT_NEAR(frames, 300, 4) << "5 s";
        }
        EXPECT_EQ(run.main->curState, UFOState::STOP) << "START passes to STOP in the same frame";
        for (std::size_t i = 0; i < run.critters.size(); ++i)
        {
            EXPECT_EQ(run.critters[i]->curCharacterState, UFOCharacterState::ESCAPE);
            EXPECT_NE(run.critters[i]->curPos, before[i]) << "scattered anew";
            // New places are drawn between -10 and 10; the extra half unit allows for a first bit
            // of running.
            EXPECT_LE(std::abs(run.critters[i]->curPos), 10.5f);
            EXPECT_EQ(UFORun::Look("Critter" + std::to_string(i)), UFOCharactrer::ESCAPE_LOOK);
        }
        EXPECT_LT(std::abs(run.body->curPos), 0.5f) << "the saucer back at 0";
        ExpectNoErrors(log);
    }
}

TEST(UFOMain, TheFirstStartGoesOutWhenTheControllerIsCreatedAndKeepsTheCreationDraws)
{
    // The seed comes before the scene, because the characters draw their places while it is being
    // created.
    engine::Random::Seed(11);
    engine::CaptureLog log;
    // Stops right after loading. Playing on would run frames in which the characters move away
    // from the places they drew.
    UFORun run(false);
    ASSERT_EQ(run.critters.size(), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UFOMain:ChangeState:START"));
    EXPECT_EQ(run.main->curState, UFOState::START) << "flying in";
    for (std::size_t i = 0; i < run.critters.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(run.critters[i]->isFirstTime) << "reached by START in the controller's creation callback";
        EXPECT_FALSE(run.critters[i]->HasStarted()) << "before its first frame";
        EXPECT_EQ(UFORun::Look("Critter" + std::to_string(i)), UFOCharactrer::ESCAPE_LOOK);
    }
    // The characters come after the controller in the file, so their creation draws come after the first START,
    // which draws nothing: the positions are the seed's first four draws.
    engine::Random::Seed(11);
    // Replays the draws and compares them exactly. It works only if the critters are visited in
    // the order in which they were created and nothing else drew before them.
    for (UFOCharactrer* critter : run.critters)
        EXPECT_EQ(critter->curPos, engine::Random::Range(-10.0f, 10.0f));
    EXPECT_EQ(run.body->curPos, 0.0f);
    // Only now does the fly-in run its course, after which the first START gives way to STOP and
    // its sound.
    EXPECT_TRUE(run.RunUntilPlaying());
    run.app.Frame();
    EXPECT_EQ(run.main->curState, UFOState::STOP);
    EXPECT_EQ(run.Playing(), run.ClipOf(UFOState::STOP));
}

TEST(UFOSound, EachPhasePlaysItsClipOnTheOneChannelAndStartLeavesItAlone)
{
    UFORun run;
    run.ParkAllFar();
    struct Case
    {
        UFOState state;
        bool loop;
    };
    // Phases that last as long as the player likes loop their sound, the others play it once. END
    // stands last because its clip is the one that must still be heard after START below.
    for (const Case& c :
         {Case{UFOState::MOVE_LEFT, true}, Case{UFOState::MOVE_RIGHT, true}, Case{UFOState::STOP, true},
          Case{UFOState::CATCH, false}, Case{UFOState::CATCH_SUCCESS, false}, Case{UFOState::END, false}})
    {
        // Copied before the change, so that it can be compared with the handle the new sound
        // leaves behind.
        const std::optional<AudioHandle> handle = run.sound->handle;
        run.main->ChangeState(c.state);
        ASSERT_NE(run.Channel(), nullptr);
        EXPECT_EQ(run.Playing(), run.ClipOf(c.state)) << engine::EnumToString(c.state);
        EXPECT_EQ(run.Channel()->audioSource->loop, c.loop) << engine::EnumToString(c.state);
        if (handle)
        {
            EXPECT_EQ(run.sound->handle->Id, handle->Id) << "one channel";
        }
    }
    // Set directly rather than through ChangeState, which would play the STOP clip and replace the
    // one the next check looks for.
    run.main->curState = UFOState::STOP;
    run.main->ChangeState(UFOState::START);
    EXPECT_EQ(run.Playing(), run.ClipOf(UFOState::END)) << "START plays and stops nothing";
}

TEST(UFOSound, AMissingSetIsLoggedAtCreationAndItsPhaseLeavesTheChannelAsItIs)
{
    UFORun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("Partial");
    // Kept inactive while the component is added, so that its creation check runs only once the
    // sets are filled in. On an active object it would find the list still empty.
    object.SetActive(false);
    UFOSound& partial = object.AddComponent<UFOSound>();
    // Takes three of the scene's sets and leaves out those for MOVE_LEFT, CATCH and END.
    partial.soundeSets = {run.sound->soundeSets[0], run.sound->soundeSets[2], run.sound->soundeSets[4]};
    object.SetActive(true);
    int errors = 0;
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
        {
            ++errors;
            // All gaps are named in one message. START is not among them, since that phase has no
            // sound.
            EXPECT_EQ(record.message, "UFOSound: no sound set for MOVE_LEFT, CATCH, END");
        }
    EXPECT_EQ(errors, 1);
    // Called directly with the old and the new phase, so that this component alone reacts and the
    // scene's own sound is not disturbed.
    partial.OnChangeState(UFOState::START, UFOState::STOP);
    ASSERT_TRUE(partial.handle);
    // This phase has no set, so the STOP clip has to go on playing instead of being cut off.
    partial.OnChangeState(UFOState::STOP, UFOState::MOVE_LEFT);
    AudioChannel* channel = UFORun::ChannelOf(partial.handle);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->ClipName(), run.ClipOf(UFOState::STOP));
    EXPECT_TRUE(channel->IsPlaying());
}

TEST(UFOStar, StarsScrollWithTheRing)
{
    UFORun run;
    UFOStar* star = engine::FindGameObject("Star0")->GetComponent<UFOStar>();
    const float y = star->GetTransform().Position().y;
    run.body->curPos = 10.0f;
    run.body->curVel = 0.0f;
    // A star is placed anew in each frame, so the moved saucer shows in its position only after
    // one.
    run.app.Frame();
    EXPECT_NEAR(star->GetTransform().Position().x, run.main->CalculatePosition(star->curPos), 1e-4f);
    // Works out the same wrap by hand. With the saucer at 10, a star at 5 is drawn at -5, while
    // one at -8 would land on -18, beyond the left edge, and comes back in at 12.
    EXPECT_NEAR(star->GetTransform().Position().x, star->curPos - 10.0f + (star->curPos - 10.0f < -15 ? 30 : 0), 1e-4f);
    EXPECT_EQ(star->GetTransform().Position().y, y);
}
