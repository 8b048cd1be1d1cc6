/*
 * Drives TalkBacker and MicrophoneInput frame by frame with a fake capture device in place of a
 * real microphone. Hear queues one block of a steady level and runs one frame, so a test is a
 * sequence of levels followed by checks on state, events and the audio source. Frame counts are
 * the unit of time throughout, at 60 a second. The microphone and mixer are shared by the whole
 * process, so the fixture sets them up before each test and undoes its microphone settings
 * afterwards.
 */
#include "core/audio/TalkBacker.h"

#include "core/audio/MicrophoneInput.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FakeCaptureDevice.h"
#include "engine/audio/Microphone.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// 22050 Hz at 60 frames a second, rounded up so the capture never falls behind the frame clock.
constexpr int BLOCK = 368;

class MicrophoneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::AudioMixer::Shared().Reset();
        // The lambda holds this and hands out the fixture's own device each time, so a test can
        // change the device before or after it is opened.
        engine::Microphone::SetDeviceFactory([this] { return device; });
    }
    void TearDown() override
    {
        // Recording ends while the device is still there. The factory must then be removed, since
        // it would otherwise point at a fixture that no longer exists.
        engine::Microphone::End();
        engine::Microphone::SetDeviceFactory(nullptr);
        engine::Microphone::SetPermissionCheck(nullptr);
    }
    // One frame in which the microphone, while it records, hears a steady level.
    void Hear(float level)
    {
        // Nothing is queued before the capture is open, so no block is left over to be heard
        // later. It also means that the first Hear of a test delivers no sound, whatever its
        // level.
        if (engine::Microphone::IsRecording())
            device->QueueBlock(std::vector<float>(BLOCK, level));
        app.Frame();
    }

    engine::Application app;
    engine::AudioSystem audio{app};
    std::shared_ptr<engine::FakeCaptureDevice> device = std::make_shared<engine::FakeCaptureDevice>();
};

class TalkBackerTest : public MicrophoneFixture
{
protected:
    void SetUp() override
    {
        MicrophoneFixture::SetUp();
        engine::GameObject& object = engine::GameObject::Create("Parrot");
        source = &object.AddComponent<engine::AudioSource>();
        talk = &object.AddComponent<TalkBacker>();
        // Counted apart from the other events, so the events vector holds just the end of input
        // and the two playback events in order.
        talk->OnInputStart.AddListener([this] { ++inputStarts; });
        talk->OnInputEnd.AddListener([this] { events.push_back("inputEnd"); });
        talk->OnOutputStart.AddListener([this] { events.push_back("outputStart"); });
        talk->OnOutputEnd.AddListener([this] { events.push_back("outputEnd"); });
    }
    // Quiet frames until playback starts; how many it took.
    int QuietUntilPlayback(int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Hear(0.0f);
            if (talk->State() == TalkBacker::TalkBackState::Out)
                return i;
        }
        // A limit that runs out gives -1, which fails the caller's comparison instead of looping
        // for ever.
        return -1;
    }

    engine::AudioSource* source = nullptr;
    TalkBacker* talk = nullptr;
    int inputStarts = 0;
    std::vector<std::string> events;
};

TEST_F(TalkBackerTest, ListensFromItsFirstFrame)
{
    EXPECT_EQ(TalkBacker::Instance(), talk);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::Wait);
    Hear(0.0f);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::In);
    EXPECT_TRUE(engine::Microphone::IsRecording());
    EXPECT_EQ(device->sampleRate, TalkBacker::CAPTURE_FREQUENCY);
    // The source plays the running capture but is muted, so the user does not hear their own voice
    // while it is being recorded.
    EXPECT_TRUE(source->mute);
    EXPECT_TRUE(source->IsPlaying());
    // A negative start position means that no utterance has begun in this capture.
    EXPECT_LT(talk->StartPosition(), 0.0f);
}

TEST_F(TalkBackerTest, ThresholdsAreStrict)
{
    // Levels that are exact in binary, so the boundary is met exactly.
    talk->DefaultRecordStartThreshold = 0.0625f;
    talk->DefaultRecordStopThreshold = 0.0078125f;
    Hear(0.0625f);
    Hear(0.0625f);
    EXPECT_EQ(inputStarts, 0) << "a level equal to the start threshold does not start";
    Hear(0.07f);
    EXPECT_EQ(inputStarts, 1);
    EXPECT_GE(talk->StartPosition(), 0.0f);
    // 40 frames are nearly twice the 21 that end an utterance, so playback would have begun if an
    // equal level counted as quiet.
    for (int i = 0; i < 40; ++i)
        Hear(0.0078125f);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::In) << "a level equal to the stop threshold is not quiet";
    EXPECT_EQ(QuietUntilPlayback(30), 21);
}

TEST_F(TalkBackerTest, OneLoudFrameThenSilencePlaysBackTheSilenceFaster)
{
    // This frame only opens the capture. Without it the loud frame would be the one that is not
    // heard.
    Hear(0.0f);
    Hear(0.5f);
    ASSERT_EQ(inputStarts, 1);
    const float start = talk->StartPosition();
    // Had the count not started again at the louder frame, these 15 would leave just 6 to go, and
    // playback would begin on the 6th quiet frame instead of the 21st.
    for (int i = 0; i < 15; ++i)
        Hear(0.003f); // quiet, though not silent
    Hear(0.01f);      // one frame of sound starts the count again
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::In);
    ASSERT_EQ(QuietUntilPlayback(30), 21) << "ends on the 21st consecutive quiet frame";
    EXPECT_EQ(events, (std::vector<std::string>{"inputEnd", "outputStart"}));
    EXPECT_FLOAT_EQ(source->pitch, 1.6f);
    EXPECT_FLOAT_EQ(source->volume, 2.0f);
    EXPECT_FALSE(source->mute);
    EXPECT_FALSE(source->loop);
    // From where the utterance began, one frame of sound already mixed at 1.6 times the speed.
    EXPECT_NEAR(source->Time(), start + 1.6f / 60.0f, 0.001f);

    // 37 frames of utterance at 1.6 times the speed: 23.125 frames of playback.
    for (int i = 0; i < 23; ++i)
        Hear(0.0f);
    // The last 0.125 of a frame keeps playback going past the 23rd, and the return to listening
    // shows on the 24th.
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::Out);
    Hear(0.0f);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::In);
    EXPECT_EQ(events.back(), "outputEnd");
    EXPECT_LT(talk->StartPosition(), 0.0f);
    EXPECT_TRUE(source->mute) << "listening again on a fresh capture";
}

TEST_F(TalkBackerTest, ContinuousSpeechStopsAfterTheLongestLength)
{
    Hear(0.0f);
    Hear(0.3f);
    ASSERT_EQ(inputStarts, 1);
    int frames = 0;
    // The limit of 400 frames ends the loop if the state never changes.
    while (talk->State() == TalkBacker::TalkBackState::In && frames < 400)
    {
        Hear(0.3f);
        ++frames;
    }
    // 300 frames are five seconds of speech, with two frames of slack for where the start and the
    // end fall.
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 302);
    int playback = 0;
    while (talk->State() == TalkBacker::TalkBackState::Out && playback < 400)
    {
        Hear(0.3f);
        ++playback;
    }
    // For 300 frames of speech this expects 187.5 frames of playback, give or take 1.5.
    EXPECT_NEAR(playback, frames / 1.6f, 1.5f);
}

TEST_F(TalkBackerTest, InterruptStopsPlaybackAtOnceAndResumesWithANewCapture)
{
    Hear(0.0f);
    Hear(0.5f);
    ASSERT_EQ(QuietUntilPlayback(30), 21);
    ASSERT_TRUE(source->IsPlaying());
    // Takes effect inside the call: the checks that follow run without a frame in between.
    talk->IntrruputState(true);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::Stop);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(engine::Microphone::IsRecording());
    // The microphone is off, so Hear queues nothing and these are simply 30 frames in which
    // TalkBacker must not start again by itself.
    for (int i = 0; i < 30; ++i)
        Hear(0.5f);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::Stop);
    EXPECT_EQ(inputStarts, 1);

    // Goes straight to listening, unlike the first start, which waits for a frame.
    talk->IntrruputState(false);
    EXPECT_EQ(talk->State(), TalkBacker::TalkBackState::In);
    EXPECT_TRUE(engine::Microphone::IsRecording());
    EXPECT_LT(talk->StartPosition(), 0.0f);
    Hear(0.5f);
    Hear(0.5f);
    EXPECT_EQ(inputStarts, 2);
}

TEST_F(TalkBackerTest, WithoutPermissionTheFramesDoNothing)
{
    // Set before the first frame, which is when TalkBacker would open the capture.
    engine::Microphone::SetPermissionCheck([] { return false; });
    for (int i = 0; i < 10; ++i)
        Hear(0.5f);
    EXPECT_EQ(inputStarts, 0);
    EXPECT_EQ(talk->loudness, 0.0f);
}

TEST_F(TalkBackerTest, DestroyingClearsTheInstance)
{
    Hear(0.0f);
    // talk and source die with their object in the next frame, so afterwards only the static
    // functions can be asked.
    engine::Destroy(talk->GetGameObject());
    app.Frame();
    EXPECT_EQ(TalkBacker::Instance(), nullptr);
    EXPECT_FALSE(engine::Microphone::IsRecording());
}

TEST(MicrophoneInputLevel, ReadsTheSamplesBeforeThePositionAcrossTheLoop)
{
    engine::AudioClip clip;
    clip.sampleRate = 1000;
    clip.samples.assign(1000, 0.0f);
    // Negative on purpose: the level is a mean of absolute values, and a plain mean would let
    // these cancel the positive samples.
    for (int i = 0; i < 100; ++i)
        clip.samples[static_cast<std::size_t>(i)] = -0.5f; // the newest samples, just written at the start
    // The level covers the 256 samples before the position. From 100 it reaches back over the loop
    // to 844: 56 zeros, these 100 at 1 and the 100 at 0.5, which makes 150 / 256.
    for (int i = 900; i < 1000; ++i)
        clip.samples[static_cast<std::size_t>(i)] = 1.0f; // older ones, at the end of the loop
    // 100 at 0.5 and 156 at 1: mean absolute value 0.8046875.
    EXPECT_FLOAT_EQ(MicrophoneInput::SampleLevel(clip, 100), (100 * 0.5f + 100 * 1.0f) / 256.0f);
    // The window is now 100 to 355, which touches neither filled stretch.
    EXPECT_FLOAT_EQ(MicrophoneInput::SampleLevel(clip, 356), 0.0f);
}

using MicrophoneInputTest = MicrophoneFixture;

TEST_F(MicrophoneInputTest, LoudnessIsTheLevelTimesSensitivity)
{
    engine::GameObject& object = engine::GameObject::Create("Meter");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    MicrophoneInput& meter = object.AddComponent<MicrophoneInput>();
    meter.sensitivity = 50.0f;
    Hear(0.0f);
    EXPECT_TRUE(engine::Microphone::IsRecording());
    EXPECT_TRUE(source.mute);
    Hear(0.02f);
    EXPECT_TRUE(source.IsPlaying()) << "starts once the first samples are in";
    Hear(0.02f);
    // The 256 samples measured fit inside one block of 368, so the level is exactly 0.02, and 0.02
    // times 50 is 1.
    EXPECT_NEAR(meter.loudness, 1.0f, 1e-4f);
}

TEST_F(MicrophoneInputTest, PermissionGrantedLaterStartsTheCapture)
{
    bool granted = false;
    // Captures granted by reference, so changing the variable later changes the answer the next
    // time permission is asked for.
    engine::Microphone::SetPermissionCheck([&] { return granted; });
    engine::GameObject& object = engine::GameObject::Create("Meter");
    object.AddComponent<engine::AudioSource>();
    MicrophoneInput& meter = object.AddComponent<MicrophoneInput>();
    Hear(0.5f);
    EXPECT_FALSE(engine::Microphone::IsRecording());
    EXPECT_EQ(meter.loudness, 0.0f);
    granted = true;
    // Two frames are needed: the first opens the capture and the second brings the first samples.
    Hear(0.5f);
    Hear(0.5f);
    EXPECT_TRUE(engine::Microphone::IsRecording());
    EXPECT_GT(meter.loudness, 0.0f);
}

TEST_F(MicrophoneInputTest, ASilentDeviceEndsTheWaitAndAMissingOneWarnsOnce)
{
    engine::CaptureLog log;
    engine::GameObject& object = engine::GameObject::Create("Meter");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    MicrophoneInput& meter = object.AddComponent<MicrophoneInput>();
    meter.firstSampleTimeout = 0.5f;
    // 40 frames pass the timeout of 0.5 seconds, or 30 frames. They are run without Hear, so the
    // open device never delivers a sample.
    app.RunFrames(40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no samples arrived"));
    EXPECT_FALSE(source.IsPlaying());

    // The working capture has to end first, so that the second component must open the device
    // itself and meet the refusal.
    engine::Microphone::End();
    device->canOpen = false;
    engine::GameObject& other = engine::GameObject::Create("Meter2");
    other.AddComponent<engine::AudioSource>();
    other.AddComponent<MicrophoneInput>();
    log.Clear();
    // Several frames, so that a warning repeated on each attempt would be counted more than once.
    app.RunFrames(5);
    int warnings = 0;
    for (const engine::LogRecord& record : log.records)
        warnings += record.message.find("could not be started") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

} // namespace
