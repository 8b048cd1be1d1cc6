/*
 * Steps an Application one frame at a time with generated tones on AudioSource components, then
 * checks what the shared AudioMixer rendered: its level, its last block and its record of played
 * sounds. A frame is 1/60 s, so at 48 kHz it renders 800 sample frames, and the expected frame
 * counts and positions follow from that. The mixer is one object for the whole process, so the
 * tests reset it to keep voices and history from leaking into the next one. The last two tests
 * build their own Application and AudioSystem instead of using the fixture.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace engine
{
namespace
{

constexpr int RATE = 48000;
constexpr float FRAME = 1.0f / 60.0f;

// Builds a fresh clip holding a 440 Hz sine. The length is rounded to whole samples, so 0.25 s at
// 48 kHz gives exactly 12000. Two clips with the same amplitude and rate start in phase, so their
// voices add up sample by sample: two at 0.5 peak at about 1.0.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds, float amplitude = 0.5f, int rate = RATE)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples.resize(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / rate);
    return clip;
}

// Member order matters: audio is built from app, so app must be declared first, and it is then
// destroyed last. GoogleTest constructs the fixture anew for each test and calls SetUp after the
// members exist, so the mixer is reset with the audio system already in place.
class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { AudioMixer::Shared().Reset(); }
    void TearDown() override { AudioMixer::Shared().Reset(); }

    // Makes an active object with a source on it but does not start it. The clip is set after
    // AddComponent, so the source has none at the moment it is added. A null clip is accepted for
    // tests that use one-shots alone.
    AudioSource& Source(std::shared_ptr<AudioClip> clip, float volume = 1.0f)
    {
        AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.volume = volume;
        return source;
    }
    // Counts the frames run until IsPlaying turns false. One-shots do not count, as IsPlaying
    // follows the main voice. A source that is already stopped gives 0, and one that never ends
    // gives the limit, so a broken stop fails the comparison instead of hanging the run.
    int FramesUntilSilent(const AudioSource& source, int limit = 1000)
    {
        int frames = 0;
        while (source.IsPlaying() && frames < limit)
        {
            app.Frame();
            ++frames;
        }
        return frames;
    }

    Application app;        // 60 frames a second
    AudioSystem audio{app}; // 48 kHz
    AudioMixer& mixer = AudioMixer::Shared();
};

TEST_F(AudioSourceTest, TwoSourcesAtHalfVolumeSumToOneAtFullVolume)
{
    // Both sources share one clip, so this also shows that playback positions belong to the
    // sources. The voices start in the same frame and stay in phase: 0.5 + 0.5 equals one voice at
    // 1.0. A sine of amplitude 0.5 has an RMS near 0.354, hence the floor of 0.3, which rules out
    // two equal silences.
    const auto tone = Tone("tone", 1.0f);
    AudioSource& a = Source(tone, 0.5f);
    AudioSource& b = Source(tone, 0.5f);
    a.Play();
    b.Play();
    app.Frame();
    const float together = mixer.LastRms();
    a.Stop();
    b.Stop();
    AudioSource& full = Source(tone, 1.0f);
    full.Play();
    app.Frame();
    EXPECT_GT(together, 0.3f);
    EXPECT_NEAR(together, mixer.LastRms(), 1e-4f);
}

TEST_F(AudioSourceTest, PitchTwoEndsTheClipInHalfTheTime)
{
    AudioSource& normal = Source(Tone("half", 0.5f));
    normal.Play();
    EXPECT_EQ(FramesUntilSilent(normal), 30);
    AudioSource& fast = Source(Tone("half", 0.5f));
    fast.pitch = 2.0f;
    fast.Play();
    EXPECT_EQ(FramesUntilSilent(fast), 15);
    // The recorded duration is time heard, not clip length: a clip of 0.5 s at pitch 2 lasts 0.25
    // s.
    EXPECT_NEAR(mixer.Played().back().seconds, 0.25, 1e-3);
    EXPECT_TRUE(mixer.Played().back().finished);
}

TEST_F(AudioSourceTest, NonLoopingClipReportsNotPlayingOnTheFrameAfterItEnds)
{
    // Ten frames of sound, 8000 samples. Nine frames leave one to render, the tenth uses up the
    // rest, and the source is already stopped when that frame returns, with its position back at
    // 0.
    AudioSource& source = Source(Tone("blip", 10 * FRAME));
    source.Play();
    app.RunFrames(9);
    EXPECT_TRUE(source.IsPlaying());
    app.Frame();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    // The tenth block still held sound, so silence can be checked one frame later at the earliest.
    app.Frame();
    EXPECT_EQ(mixer.LastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipResumesWherePauseHeldIt)
{
    AudioSource& source = Source(Tone("loop", 2.0f));
    source.loop = true;
    source.SetTime(1.5f); // before Play: the start position
    source.Play();
    // 60 frames are one second: 1.5 + 1.0 = 2.5 s, which wraps in the 2 s clip to 0.5 s.
    app.RunFrames(60); // wraps past the end once
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    // Moves a voice that is already playing, then pauses it before another frame can advance it,
    // so the held position is exactly 1.5 s. The 20 paused frames must not add to it.
    source.SetTime(1.5f);
    source.Pause();
    app.RunFrames(20);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.5f, 1e-4f);
    EXPECT_EQ(mixer.LastPeak(), 0.0f);
    source.UnPause();
    app.Frame();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.5f + FRAME, 1e-3f);
}

TEST_F(AudioSourceTest, MuteSilencesOneShotsAtOnceWithoutEndingThem)
{
    // No main clip is needed for one-shots. Both pops start in the same frame and are in phase, so
    // they peak near 1.0.
    AudioSource& source = Source(nullptr);
    source.PlayOneShot(Tone("pop", 1.0f));
    source.PlayOneShot(Tone("pop", 1.0f));
    app.Frame();
    EXPECT_GT(mixer.LastPeak(), 0.9f); // two overlapping voices
    source.mute = true;
    app.Frame();
    EXPECT_EQ(mixer.LastPeak(), 0.0f);
    // A muted voice is still counted. The clips last one second and only two frames have run, so
    // neither could have ended by itself.
    EXPECT_EQ(source.OneShotCount(), 2u);
    source.mute = false;
    // The source's volume also applies to one-shots already under way: 2 voices * 0.5 amplitude *
    // 0.5 volume = 0.5.
    source.volume = 0.5f;
    app.Frame();
    EXPECT_NEAR(mixer.LastPeak(), 0.5f, 0.01f);
}

TEST_F(AudioSourceTest, OneShotsAreNotCutByANewClipOrAnotherOneShot)
{
    AudioSource& source = Source(Tone("music", 1.0f));
    source.Play();
    source.PlayOneShot(Tone("first", 1.0f));
    app.Frame();
    // Assigned while the music is playing. The next frame drops the main voice and does not start
    // the new clip by itself, while the first one-shot plays on beside the second.
    source.clip = Tone("other", 1.0f);
    source.PlayOneShot(Tone("second", 1.0f));
    app.Frame();
    EXPECT_FALSE(source.IsPlaying()); // a new clip stops the main voice
    EXPECT_EQ(source.OneShotCount(), 2u);
    EXPECT_GT(mixer.LastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingTheSourceOrDeactivatingItsObjectSilencesIt)
{
    // Both ways of switching off must give the same result. Each pass adds a new source, and the
    // one from the first pass stays disabled, so it adds nothing to the peak of the second.
    for (const bool deactivate : {false, true})
    {
        AudioSource& source = Source(Tone("hum", 1.0f));
        source.loop = true;
        source.Play();
        source.PlayOneShot(Tone("pop", 1.0f));
        app.Frame();
        // Proves that there was sound to silence, as the checks for zero below would pass with a
        // source that never started.
        ASSERT_GT(mixer.LastPeak(), 0.0f);
        if (deactivate)
            source.GetGameObject().SetActive(false);
        else
            source.SetEnabled(false);
        app.Frame();
        EXPECT_EQ(mixer.LastPeak(), 0.0f) << deactivate;
        EXPECT_FALSE(source.IsPlaying()) << deactivate;
        EXPECT_EQ(source.OneShotCount(), 0u) << deactivate;
    }
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndStaysSilent)
{
    AudioSource& source = Source(Tone("hum", 1.0f));
    source.SetEnabled(false);
    // Capturing starts after the disabling and before the first request, so the count covers just
    // Play and PlayOneShot. The two refused requests share one warning.
    CaptureLog log;
    source.Play();
    source.PlayOneShot(Tone("pop", 1.0f));
    app.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on 'speaker' cannot play while disabled"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // once, however often it is asked
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.LastPeak(), 0.0f);
    // A refused request leaves nothing behind that blocks the source: once enabled, it plays when
    // asked again.
    source.SetEnabled(true);
    source.Play();
    app.Frame();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWheneverTheSourceIsEnabled)
{
    GameObject& speaker = GameObject::Create("speaker");
    // Deactivated before the source is added, so that the clip and playOnAwake are set before the
    // source is first enabled.
    speaker.SetActive(false);
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.clip = Tone("jingle", 1.0f);
    source.playOnAwake = true;
    app.Frame();
    EXPECT_FALSE(source.IsPlaying());
    speaker.SetActive(true);
    // Checked without running a frame: activation itself starts the clip.
    EXPECT_TRUE(source.IsPlaying());
    // Moves half a second into the clip, so that the position of 0 below can come only from a
    // restart.
    app.RunFrames(30);
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f); // from the start again
}

TEST_F(AudioSourceTest, PitchZeroHoldsThePositionWhilePlaying)
{
    AudioSource& source = Source(Tone("held", 1.0f));
    source.Play();
    app.Frame();
    const float at = source.Time();
    // At pitch 0 the voice stays alive but its position does not advance, unlike a pause, which
    // makes IsPlaying false. Setting the pitch back to 1 continues from the same place, one frame
    // further on.
    source.pitch = 0.0f;
    app.RunFrames(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), at);
    source.pitch = 1.0f;
    app.Frame();
    EXPECT_NEAR(source.Time(), at + FRAME, 1e-4f);
}

TEST_F(AudioSourceTest, VolumeAndMasterVolumeScaleTheLevel)
{
    struct Case
    {
        float volume;
        float master;
        float peak;
    };
    // The tone peaks at 0.5. Volume 2 doubles it to 1.0, volume 5 would give 2.5 but is held at
    // 1.0, master 0.5 halves it to 0.25, and a negative volume is silent instead of inverting the
    // wave. The master volume is static, and the last row leaves it at 1.
    for (const Case c : {Case{2.0f, 1.0f, 1.0f}, Case{5.0f, 1.0f, 1.0f}, Case{1.0f, 0.5f, 0.25f}, Case{-1.0f, 1.0f, 0}})
    {
        AudioListener::SetVolume(c.master);
        AudioSource& source = Source(Tone("tone", 1.0f), c.volume);
        source.Play();
        app.Frame();
        EXPECT_NEAR(mixer.LastPeak(), c.peak, 0.01f) << c.volume << " " << c.master;
        source.Stop();
    }
}

TEST_F(AudioSourceTest, PlayedSoundsRecordClipSourceAndDuration)
{
    AudioSource& source = Source(Tone("chime", 0.25f));
    source.Play();
    source.PlayOneShot(Tone("pop", 0.1f));
    // 30 frames are 0.5 s, long enough for both sounds to finish. The records keep starting order:
    // the pop ends first, yet the chime stays at index 0.
    app.RunFrames(30);
    ASSERT_EQ(mixer.Played().size(), 2u);
    const PlayedSound& chime = mixer.Played()[0];
    EXPECT_EQ(chime.clip, "chime");
    EXPECT_EQ(chime.source, source.Id());
    EXPECT_FALSE(chime.oneShot);
    EXPECT_NEAR(chime.seconds, 0.25, 1e-3);
    EXPECT_NEAR(chime.peak, 0.5f, 0.01f);
    EXPECT_TRUE(chime.oneShot == false && chime.finished);
    EXPECT_TRUE(mixer.Played()[1].oneShot);
    EXPECT_NEAR(mixer.Played()[1].seconds, 0.1, 1e-3);
}

TEST_F(AudioSourceTest, TheHistoryKeepsTheNewestSoundsAndStillTracksThem)
{
    AudioSource& source = Source(nullptr);
    // 0.01 s is 480 samples, less than the 800 of one frame, so a tick is over after a single
    // frame.
    const auto tick = Tone("tick", 0.01f);
    for (std::size_t i = 0; i < AudioMixer::HISTORY + 88; ++i)
    {
        source.PlayOneShot(tick);
        // Running a frame after every MAX_ONE_SHOTS ticks frees their voices, so the source does
        // not hold more than that number at once. The ticks still waiting after the loop leave
        // room for the last sound.
        if (i % AudioSource::MAX_ONE_SHOTS == 0)
            app.Frame();
    }
    source.PlayOneShot(Tone("last", 0.5f));
    app.Frame();
    ASSERT_EQ(mixer.Played().size(), AudioMixer::HISTORY);
    const PlayedSound& last = mixer.Played().back();
    EXPECT_EQ(last.clip, "last");
    // The newest record is updated while its voice plays: after one frame of a 0.5 s clip it shows
    // one frame of time and is not finished. The voice is still sounding when the history is
    // cleared.
    EXPECT_NEAR(last.seconds, FRAME, 1e-4);
    EXPECT_FALSE(last.finished);
    mixer.ClearPlayed();
    app.Frame(); // the cleared record is not written through a stale serial
    EXPECT_TRUE(mixer.Played().empty());
}

TEST_F(AudioSourceTest, StereoAndResampledClipsKeepTheirChannelsAndLength)
{
    auto stereo = std::make_shared<AudioClip>();
    stereo->name = "stereo";
    stereo->sampleRate = 22050;
    stereo->channels = 2;
    // Samples are interleaved, left then right, so the size is frames times channels.
    stereo->samples.resize(11025 * 2); // half a second
    for (std::size_t i = 0; i < stereo->samples.size(); i += 2)
    {
        // Each channel holds one constant level. Interpolating between equal samples gives the
        // same value, so the output can be compared exactly despite the change from 22050 Hz to 48
        // kHz.
        stereo->samples[i] = 0.25f;
        stereo->samples[i + 1] = -0.75f;
    }
    AudioSource& source = Source(stereo);
    source.Play();
    app.Frame();
    EXPECT_FLOAT_EQ(mixer.LastBlock()[0], 0.25f);
    EXPECT_FLOAT_EQ(mixer.LastBlock()[1], -0.75f);
    // One frame has already run, so it is added back: 11025 / 22050 = 0.5 s = 30 frames.
    EXPECT_EQ(FramesUntilSilent(source) + 1, 30);
}

} // namespace
} // namespace engine

namespace engine
{
namespace
{

TEST(AudioSystem, WithoutARealDeviceItRendersHeadlessAndLogsNoError)
{
    // The final 0 keeps a driver that is already set in the environment. The variable has to be in
    // place before the Application and AudioSystem are built.
    setenv("SDL_AUDIODRIVER", "dummy", 0); // as the test runner sets it
    ApplicationSettings windowed;
    windowed.headless = false; // asks for a device; the dummy driver has none to give
    Application app(windowed);
    // Placed ahead of the AudioSystem so that messages from its attempt to open a device are
    // captured as well.
    CaptureLog log;
    AudioSystem audio(app);
    EXPECT_FALSE(audio.HasDevice());
    AudioMixer::Shared().Reset();
    AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.clip = Tone("tone", 0.1f);
    source.Play();
    app.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // 48000 / 60 = 800 sample frames with two channels each, rendered even with no device to take
    // them.
    EXPECT_EQ(audio.Mixer().LastBlock().size(), 800u * 2u);
    EXPECT_GT(audio.Mixer().LastPeak(), 0.0f);
    // The tone lasts 6 frames. With the one already run this makes 7, so it is over.
    app.RunFrames(6);
    EXPECT_FALSE(source.IsPlaying());
    AudioMixer::Shared().Reset();
}

TEST(AudioSystem, SoundKeepsRealTimeWhenTheGameIsSlowedDown)
{
    Application app;
    AudioSystem audio(app);
    AudioMixer::Shared().Reset();
    AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.clip = Tone("tone", 1.0f);
    source.Play();
    Time::SetTimeScale(0.0f);
    app.RunFrames(30);
    // The time scale is static, so it is put back before anything else runs. At scale 0 the 30
    // frames still moved the sound on by 0.5 s.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    AudioMixer::Shared().Reset();
}

} // namespace
} // namespace engine
