/*
 * Records through a fake capture device that is fed numbered samples, and checks where they land
 * in the looping or single-pass clip that Microphone::Start returns. The device delivers one
 * queued block per app frame, so positions can be predicted exactly. Microphone keeps its device
 * factory, permission check and running capture in static state; the fixture installs its device
 * through the factory and clears everything afterwards. The tests outside the fixture cover the
 * platform device and reading from an empty clip.
 */
#include "engine/audio/Microphone.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioClipData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FakeCaptureDevice.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine
{
namespace
{

// Consecutive whole numbers make every sample show its place in the capture, and floats hold such
// small integers exactly, so results can be compared with ==.
std::vector<float> Ramp(int from, int count)
{
    std::vector<float> block;
    for (int i = 0; i < count; ++i)
        block.push_back(static_cast<float>(from + i));
    return block;
}

class MicrophoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AudioMixer::Shared().Reset();
        Microphone::SetDeviceFactory([this] { return device; });
    }
    // The factory captures this fixture, so it must be removed before the fixture is destroyed.
    // The capture is ended first, while its device still exists.
    void TearDown() override
    {
        Microphone::End();
        Microphone::SetDeviceFactory(nullptr);
        Microphone::SetPermissionCheck(nullptr);
    }

    Application app;
    AudioSystem audio{app};
    std::shared_ptr<FakeCaptureDevice> device = std::make_shared<FakeCaptureDevice>();
};

TEST_F(MicrophoneTest, CapturedSamplesReadBackAcrossTheWrapPoint)
{
    const auto clip = Microphone::Start(true, 1, 100);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(device->sampleRate, 100);
    EXPECT_EQ(clip->Frames(), 100);
    EXPECT_EQ(clip->channels, 1);
    app.Frame();
    EXPECT_EQ(Microphone::GetPosition(), 0); // nothing has arrived yet
    for (int block = 0; block < 4; ++block)
        device->QueueBlock(Ramp(block * 30, 30));
    // The clip holds 100 samples and blocks are 30 long, so the fourth reaches 120 and wraps to
    // 20. By then slots 0 to 19 hold 100 to 119, while 20 to 99 still hold the first pass.
    const int expected[] = {30, 60, 90, 20};
    for (const int position : expected)
    {
        app.Frame();
        EXPECT_EQ(Microphone::GetPosition(), position);
    }
    std::vector<float> read(10);
    // Ten samples from 95: the last five slots, then the first five, which hold the newer 100 to
    // 104.
    ASSERT_TRUE(AudioClipData::GetData(*clip, read, 95));
    EXPECT_EQ(read, std::vector<float>({95, 96, 97, 98, 99, 100, 101, 102, 103, 104}));
    // Reading before the start wraps to the end: the 256-before-position meter does that at first.
    ASSERT_TRUE(AudioClipData::GetData(*clip, read, Microphone::GetPosition() - 25));
    EXPECT_EQ(read, std::vector<float>({95, 96, 97, 98, 99, 100, 101, 102, 103, 104}));
    EXPECT_TRUE(Microphone::IsRecording());
}

TEST_F(MicrophoneTest, ASingleCaptureEndsWhenItsClipIsFull)
{
    const auto clip = Microphone::Start(false, 1, 50);
    device->QueueBlock(Ramp(0, 40));
    // The clip has 50 slots and 40 are used. Samples 40 to 49 fill it, the other 30 of this block
    // are dropped, and the capture closes the device by itself.
    device->QueueBlock(Ramp(40, 40));
    app.RunFrames(2);
    EXPECT_FALSE(Microphone::IsRecording());
    EXPECT_FALSE(device->open);
    EXPECT_EQ(clip->samples.back(), 49.0f);
}

TEST_F(MicrophoneTest, ANewCaptureEndsTheRunningOne)
{
    const auto first = Microphone::Start(true, 1, 100);
    device->QueueBlock(Ramp(0, 10));
    app.Frame();
    // Starting again without End replaces the running capture: a new clip of 2 * 100 samples, with
    // the position back at 0. The first clip remains a separate object.
    const auto second = Microphone::Start(true, 2, 100);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Frames(), 200);
    EXPECT_EQ(Microphone::GetPosition(), 0);
    Microphone::End();
    EXPECT_FALSE(Microphone::IsRecording());
    EXPECT_FALSE(device->open);
}

TEST_F(MicrophoneTest, NothingStartsWithoutPermissionOrDeviceOrWithBadArguments)
{
    struct Case
    {
        bool permitted;
        bool deviceOpens;
        int seconds;
        int rate;
        const char* logged; // null: quiet
    };
    // Each row has one thing wrong and everything else in order, so a refusal can be traced to
    // that one cause.
    const Case cases[] = {
        {false, true, 10, 22050, "not permitted"},
        {true, false, 10, 22050, nullptr},
        {true, true, 0, 22050, "cannot record 0 s"},
        {true, true, 10, -5, "cannot record 10 s at -5 Hz"},
    };
    for (const Case& c : cases)
    {
        // The check refers to the current row, so it is set again on each pass and removed after
        // the loop, before the row goes out of scope for good.
        Microphone::SetPermissionCheck([&] { return c.permitted; });
        device->canOpen = c.deviceOpens;
        CaptureLog log;
        EXPECT_EQ(Microphone::Start(true, c.seconds, c.rate), nullptr);
        EXPECT_FALSE(Microphone::IsRecording());
        EXPECT_FALSE(device->open);
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        app.Frame();
        EXPECT_EQ(Microphone::GetPosition(), 0);
    }
    Microphone::SetPermissionCheck(nullptr);
    device->canOpen = true;
    // With the obstacles gone the same device records, so the refused attempts left no state that
    // blocks a later start.
    EXPECT_NE(Microphone::Start(true, 1, 100), nullptr);
}

TEST_F(MicrophoneTest, AMutedSourceKeepsTimeWithTheCapture)
{
    // 600 Hz over 60 frames a second is 10 samples a frame, the size of each queued block, so
    // capture and playback advance at the same rate.
    const auto clip = Microphone::Start(true, 1, 600);
    AudioSource& source = GameObject::Create("mic").AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.mute = true;
    for (int i = 0; i < 3; ++i)
        device->QueueBlock(std::vector<float>(10, 0.5f));
    // Captures one block before playback begins. The source then stays those 10 samples behind: 30
    // captured against 20 played. Muting silences the output without stopping the position.
    app.Frame();
    source.Play();
    app.RunFrames(2);
    EXPECT_EQ(Microphone::GetPosition(), 30);
    EXPECT_EQ(source.TimeSamples(), 20);
    EXPECT_EQ(AudioMixer::Shared().LastPeak(), 0.0f);
}

TEST(Microphone, ThePlatformDeviceIsNotUsedHeadlessOrWithTheDummyDriver)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0); // as the test runner sets it
    // No factory is installed here, so the platform's own device is asked for. Both settings must
    // end in a warning and a null clip, not an error.
    for (const bool headless : {true, false})
    {
        ApplicationSettings settings;
        settings.headless = headless;
        Application app(settings);
        CaptureLog log;
        EXPECT_EQ(Microphone::Start(true, 10, 22050), nullptr) << headless;
        EXPECT_FALSE(Microphone::IsRecording());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "microphone: no recording device")) << headless;
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(AudioClipData, AnEmptyClipReadsAsSilence)
{
    AudioClip empty;
    // Filled with ones so that the zeros can come only from GetData, which clears the buffer even
    // though it returns false.
    std::vector<float> out(4, 1.0f);
    EXPECT_FALSE(AudioClipData::GetData(empty, out, 3));
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

} // namespace
} // namespace engine
