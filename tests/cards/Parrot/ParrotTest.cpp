/*
 * Builds a small Parrot card by hand, without the scene, and checks how the talk-back, the parrot
 * and the mascot drive one another. Sound levels enter through a fake microphone and touches
 * through injected input, one frame at a time; the results are read from the states, the active
 * pose objects, the audio source and the sound channels. A test may change the start threshold
 * first, then calls BuildCard, then feeds frames. Many checks sit a few frames before and after a
 * time limit, so changing the number of frames a helper runs shifts them.
 */
#include "cards/Parrot/ParrotBody.h"
#include "cards/Parrot/ParrotMofli.h"
#include "core/audio/AudioManager.h"
#include "core/audio/TalkBacker.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FakeCaptureDevice.h"
#include "engine/audio/Microphone.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Talk = TalkBacker::TalkBackState;
using BodyState = ParrotBody::State;
using MofliState = ParrotMofli::State;

// 22050 Hz at 60 frames a second, rounded up so the capture never falls behind the frame clock.
constexpr int BLOCK = 368;
// Ten times the default start threshold of 0.05, so a single frame of it starts an utterance.
constexpr float LOUD = 0.5f;

// The parrot at (1, 0) and the mascot at (-1, 0), 0.8 units square each, on the 400 x 300 touch screen; the
// talk-back hears a fake microphone. The talk-back object comes first, as in the card's scene.
class ParrotTest : public ::testing::Test
{
protected:
    static constexpr glm::vec2 PARROT{1.0f, 0.0f};
    static constexpr glm::vec2 MOFLI{-1.0f, 0.0f};

    void SetUp() override
    {
        // The mixer, microphone, screen and input are shared by the whole process, so they are put
        // into a known state before anything is created that uses them.
        engine::AudioMixer::Shared().Reset();
        engine::Microphone::SetDeviceFactory([this] { return device; });
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        app.CreateScene("Parrot");
        app.Frame();
        TouchScreenFixture::AddCameraAndEventSystem();
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    void TearDown() override
    {
        // The input system leaves the app while both still exist. Recording ends before the
        // factory is cleared, because the factory's lambda points into this fixture, which is
        // about to be destroyed.
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Microphone::End();
        engine::Microphone::SetDeviceFactory(nullptr);
        engine::Microphone::SetPermissionCheck(nullptr);
    }

    void BuildCard(bool withTalkBack = true, bool withSelectors = true)
    {
        if (withTalkBack)
        {
            engine::GameObject& talkObject = engine::GameObject::Create("TalkBack");
            source = &talkObject.AddComponent<engine::AudioSource>();
            talk = &talkObject.AddComponent<TalkBacker>();
            // Copied here once, so a test must set startThreshold before it calls BuildCard.
            talk->DefaultRecordStartThreshold = startThreshold;
        }
        engine::GameObject& parrotObject = MakeTouchable("Parrot", PARROT);
        parrot = &parrotObject.AddComponent<ParrotBody>();
        engine::GameObject& mofliObject = MakeTouchable("Mofli", MOFLI);
        mofli = &mofliObject.AddComponent<ParrotMofli>();
        mofli->voice = std::make_shared<engine::AudioClip>();
        mofli->voice->name = "voice";
        mofli->voice->sampleRate = 8000;
        // Three seconds at 8000 Hz, long enough that the voice is still sounding when a test taps
        // the mascot again 20 frames later.
        mofli->voice->samples.assign(8000 * 3, 0.25f);
        // The two figures are linked and given their poses before the frame at the end runs, so
        // that frame already sees the complete card.
        parrot->mofli = mofli;
        mofli->parrot = parrot;
        if (withSelectors)
        {
            parrotPoses = &AddPoses(parrotObject);
            mofliPoses = &AddPoses(mofliObject);
        }
        app.Frame();
    }
    static engine::GameObject& MakeTouchable(const std::string& name, glm::vec2 at)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.GetTransform().SetPosition({at.x, at.y, 0.0f});
        object.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        object.AddComponent<VyxElement>();
        return object;
    }
    static ActiveObjectSelector& AddPoses(engine::GameObject& object)
    {
        auto& selector = object.AddComponent<ActiveObjectSelector>();
        // The order must match the numbers of the State enums: ExpectPoses takes a state's number
        // as the index of its pose. Putting Listen before Touch, for example, would break every
        // comparison that involves them.
        for (const char* name : {"Normal", "Touch", "Listen", "Talk", "Free"})
            selector.objArray.emplace_back(engine::GameObject::Create(name, &object.GetTransform()));
        selector.defaultObj = selector.objArray[0];
        return selector;
    }

    // One frame in which the microphone, while it records, hears a steady level.
    void Hear(float level, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (engine::Microphone::IsRecording())
                device->QueueBlock(std::vector<float>(BLOCK, level));
            app.Frame();
        }
    }
    void Tap(glm::vec2 world)
    {
        engine::Input::InjectTouch(1, engine::TouchAction::Down, TouchScreenFixture::Pixel(world));
        Hear(0.0f);
        engine::Input::InjectTouch(1, engine::TouchAction::Up, TouchScreenFixture::Pixel(world));
        Hear(0.0f);
    }
    // A short utterance, then the quiet frames that end it: the playback starts in the last frame.
    void Speak()
    {
        // Three loud frames open the utterance. It ends after 21 quiet ones, so the limit of 40 is
        // reached only when something is wrong, and the assertion then reports it.
        Hear(LOUD, 3);
        for (int i = 0; i < 40 && talk->State() == Talk::In; ++i)
            Hear(0.0f);
        ASSERT_EQ(talk->State(), Talk::Out);
    }
    // Both the state and the pose shown for it.
    void ExpectPoses(BodyState parrotState, MofliState mofliState) const
    {
        EXPECT_EQ(parrot->currentState, parrotState);
        EXPECT_EQ(mofli->currentState, mofliState);
        EXPECT_EQ(parrotPoses->CurObjIndex(), static_cast<int>(parrotState));
        EXPECT_EQ(mofliPoses->CurObjIndex(), static_cast<int>(mofliState));
        // Goes through all five poses so that a second one left active is noticed too. It needs a
        // card built with selectors.
        for (std::size_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(parrotPoses->objArray[i]->ActiveSelf(), static_cast<int>(i) == static_cast<int>(parrotState));
            EXPECT_EQ(mofliPoses->objArray[i]->ActiveSelf(), static_cast<int>(i) == static_cast<int>(mofliState));
        }
    }

    float startThreshold = 0.05f;
    // Declared ahead of the systems that attach to it, so it is built before them and destroyed
    // after them.
    engine::Application app;
    engine::AudioSystem audioSystem{app};
    std::unique_ptr<engine::InputSystem> input;
    std::shared_ptr<engine::FakeCaptureDevice> device = std::make_shared<engine::FakeCaptureDevice>();
    AudioManager* audio = nullptr;
    engine::AudioSource* source = nullptr;
    TalkBacker* talk = nullptr;
    ParrotBody* parrot = nullptr;
    ParrotMofli* mofli = nullptr;
    ActiveObjectSelector* parrotPoses = nullptr;
    ActiveObjectSelector* mofliPoses = nullptr;
};

} // namespace

TEST_F(ParrotTest, TheTalkBacksPhasesPoseTheParrotAndTheMascotTogether)
{
    startThreshold = 0.0625f; // exact in binary, so the level meets it exactly
    BuildCard();
    ExpectPoses(BodyState::Normal, MofliState::Normal);
    ASSERT_EQ(talk->State(), Talk::In);
    // A level equal to the threshold does not start an utterance, however long it lasts; it has to
    // be above it, as 0.07 is.
    Hear(0.0625f, 5);
    ExpectPoses(BodyState::Normal, MofliState::Normal);

    Hear(0.07f);
    ExpectPoses(BodyState::Listen, MofliState::Listen);
    Hear(0.0f, 20);
    ExpectPoses(BodyState::Listen, MofliState::Listen);
    Hear(0.0f);
    ASSERT_EQ(talk->State(), Talk::Out) << "the 21st quiet frame ends the utterance";
    ExpectPoses(BodyState::Free, MofliState::Free);
    EXPECT_FALSE(source->mute);
    EXPECT_FLOAT_EQ(source->pitch, 1.6f);

    // 21 frames of utterance played 1.6 times faster: just over 13 frames.
    Hear(0.0f, 13);
    ExpectPoses(BodyState::Free, MofliState::Free);
    // Fifteen frames in all are past the 21 / 1.6 = 13.1 that the playback takes, so the talk-back
    // listens again and both figures return to Normal.
    Hear(0.0f, 2);
    EXPECT_EQ(talk->State(), Talk::In);
    ExpectPoses(BodyState::Normal, MofliState::Normal);
}

// The mascot stays startled for about one second and the parrot for 1.8. Touched at 0 s, the
// mascot is still startled at 0.95 and calm at 1.05. The parrot, touched at 0.5 s, is due at 2.3:
// still startled at 2.25, calm at 2.35. The microphone stays off until the later of the two has
// calmed down.
TEST_F(ParrotTest, TheTalkBackListensAgainOnlyWhenTheLaterTouchHasCalmedDown)
{
    BuildCard();
    // Injected without Tap, whose two frames would blur the timeline: this press falls on frame 0,
    // and the 29 frames after it put the next press on frame 30.
    engine::Input::InjectTouch(1, engine::TouchAction::Down, TouchScreenFixture::Pixel(MOFLI));
    Hear(0.0f); // 0 s
    ExpectPoses(BodyState::Normal, MofliState::Touch);
    EXPECT_EQ(talk->State(), Talk::Stop);
    engine::Input::InjectTouch(1, engine::TouchAction::Up, TouchScreenFixture::Pixel(MOFLI));
    Hear(0.0f, 29);
    engine::Input::InjectTouch(1, engine::TouchAction::Down, TouchScreenFixture::Pixel(PARROT));
    Hear(0.0f); // 0.5 s
    ExpectPoses(BodyState::Touch, MofliState::Touch);
    engine::Input::InjectTouch(1, engine::TouchAction::Up, TouchScreenFixture::Pixel(PARROT));
    Hear(0.0f, 27); // 0.95 s
    EXPECT_EQ(mofli->currentState, MofliState::Touch);
    Hear(0.0f, 6); // 1.05 s
    ExpectPoses(BodyState::Touch, MofliState::Normal);
    EXPECT_EQ(talk->State(), Talk::Stop) << "the parrot is still startled";
    EXPECT_FALSE(engine::Microphone::IsRecording());

    Hear(0.0f, 72); // 2.25 s
    EXPECT_EQ(parrot->currentState, BodyState::Touch);
    EXPECT_EQ(talk->State(), Talk::Stop);
    Hear(0.0f, 6); // 2.35 s
    ExpectPoses(BodyState::Normal, MofliState::Normal);
    EXPECT_EQ(talk->State(), Talk::In);
    EXPECT_TRUE(engine::Microphone::IsRecording());
    Hear(LOUD);
    ExpectPoses(BodyState::Listen, MofliState::Listen);
}

TEST_F(ParrotTest, ATouchOnTheParrotCutsThePlaybackAndTheMascotStaysFreeUntilTheNextUtterance)
{
    BuildCard();
    Speak();
    ASSERT_TRUE(source->IsPlaying());
    ExpectPoses(BodyState::Free, MofliState::Free);

    Tap(PARROT);
    EXPECT_FALSE(source->IsPlaying()) << "the playback stops at once";
    EXPECT_EQ(talk->State(), Talk::Stop);
    ExpectPoses(BodyState::Touch, MofliState::Free);

    // A second touch while startled only starts the 1.8 s again.
    Hear(0.0f, 60);
    Tap(PARROT);
    // With the release frame this is 101 frames after the second press, 1.68 s, so the parrot is
    // still startled although the first press is over 2.7 s old. Ten more frames make 1.85 s, past
    // the limit.
    Hear(0.0f, 100);
    EXPECT_EQ(parrot->currentState, BodyState::Touch);
    Hear(0.0f, 10);
    ExpectPoses(BodyState::Normal, MofliState::Free);
    ASSERT_EQ(talk->State(), Talk::In);
    Hear(LOUD);
    ExpectPoses(BodyState::Listen, MofliState::Listen);
}

TEST_F(ParrotTest, TouchesCalmTheOtherOnlyFromTheTalkBacksPoses)
{
    BuildCard();
    // The mascot listening is calmed by a touch on the parrot; the parrot listening or speaking by the mascot.
    Hear(LOUD);
    ExpectPoses(BodyState::Listen, MofliState::Listen);
    // The mascot was listening, so the touch on the parrot sends it back to Normal. In the test
    // above it was Free, and the same touch left it alone.
    Tap(PARROT);
    ExpectPoses(BodyState::Touch, MofliState::Normal);
    Tap(MOFLI); // a startled parrot stays startled
    ExpectPoses(BodyState::Touch, MofliState::Touch);
    Hear(0.0f, 120);
    ExpectPoses(BodyState::Normal, MofliState::Normal);

    Speak();
    ExpectPoses(BodyState::Free, MofliState::Free);
    // The other direction differs: a touch on the mascot also takes a parrot that is Free back to
    // Normal, and it cuts the playback too.
    Tap(MOFLI);
    ExpectPoses(BodyState::Normal, MofliState::Touch);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(ParrotTest, TheMascotsVoiceKeepsOneChannelSoATouchCutsTheLastVoice)
{
    BuildCard();
    Tap(MOFLI);
    ASSERT_TRUE(mofli->handle);
    const int channel = mofli->handle->Id;
    EXPECT_TRUE(audio->IsPlayingSE(mofli->handle));
    Hear(0.0f, 20);
    Tap(MOFLI);
    EXPECT_EQ(mofli->handle->Id, channel);
    // The tap's two frames account for about 0.03 s. A voice that had simply gone on playing would
    // be at more than 0.3 s by now.
    EXPECT_LT(audio->GetTimeManageSE(mofli->handle), 0.05f) << "the voice starts over";
    // Each playing channel adds one to the sum, so a second voice started beside the first would
    // give 2.
    int playing = 0;
    for (const auto& seChannel : audio->seChannels)
        playing += seChannel->IsPlaying();
    EXPECT_EQ(playing, 1);
}

TEST_F(ParrotTest, WithTheSoundOffThePlaybackIsSilentFromItsFirstFrame)
{
    BuildCard();
    audio->SetMute(true);
    Speak();
    // The source must really be playing; a volume of 0 on a stopped source would prove nothing.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->volume, 0.0f);
    audio->SetMute(false);
    Hear(0.0f);
    EXPECT_EQ(source->volume, 1.0f) << "the sound switch's volume, not the talk-back's own 2";
}

TEST_F(ParrotTest, DeveloperKeysPoseTheMascot)
{
    BuildCard();
    // The key is held for one frame and let go before the next key, so the two do not overlap.
    engine::Input::InjectKey("t", true);
    Hear(0.0f);
    engine::Input::InjectKey("t", false);
    EXPECT_EQ(mofliPoses->CurObjIndex(), static_cast<int>(MofliState::Touch));
    engine::Input::InjectKey("l", true);
    Hear(0.0f);
    engine::Input::InjectKey("l", false);
    EXPECT_EQ(mofli->currentState, MofliState::Listen);
    EXPECT_EQ(mofliPoses->CurObjIndex(), static_cast<int>(MofliState::Listen));
}

TEST_F(ParrotTest, WithoutTalkBackOrPosesTheCardWarnsAndStillAnswersTouches)
{
    engine::CaptureLog log;
    // The log is opened before this call because the warnings come while the card is built and
    // runs its first frame. The pose pointers stay null here, so the test reads the states
    // directly instead of using ExpectPoses.
    BuildCard(false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parrot: there is no talk-back for the parrot to listen with"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Parrot: the parrot has no ActiveObjectSelector for its poses"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mofli: the mascot has no ActiveObjectSelector for its poses"));
    Tap(PARROT);
    Tap(MOFLI);
    EXPECT_EQ(parrot->currentState, BodyState::Touch);
    EXPECT_EQ(mofli->currentState, MofliState::Touch);
    // Two seconds outlast both startle times, which shows that the figures calm down without a
    // talk-back to tell.
    Hear(0.0f, 120);
    EXPECT_EQ(parrot->currentState, BodyState::Normal);
    EXPECT_EQ(mofli->currentState, MofliState::Normal);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
