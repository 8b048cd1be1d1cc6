/*
 * Renders sounds from JSON definitions and measures the samples themselves: pitch by counting zero
 * crossings, loudness by the peak in a short window. Further tests send a sound through WAV and a
 * picture through PNG and back, and feed both decoders damaged data. The last test switches to the
 * default asset sources and checks the sounds found there.
 */
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageFile.h"
#include "engine/assets/SoundFile.h"
#include "engine/assets/SoundSynth.h"
#include "engine/runtime/Color.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace engine;
using nlohmann::json;

namespace
{

AudioClip Render(const std::string& definition)
{
    AudioClip clip;
    std::string error;
    EXPECT_TRUE(SoundSynth::Render(json::parse(definition), clip, error)) << error;
    return clip;
}

// Hertz from the upward zero crossings between two times, interpolated to a fraction of a sample.
float MeasuredPitch(const AudioClip& clip, float from, float to)
{
    // Time turns into a sample index without a channel factor, so the clip has to be mono.
    const auto first = static_cast<std::size_t>(from * clip.sampleRate);
    const auto last = static_cast<std::size_t>(to * clip.sampleRate);
    double firstCrossing = -1.0;
    double lastCrossing = -1.0;
    int crossings = 0;
    // Starts one past the first sample because each step looks back at the one before.
    for (std::size_t i = first + 1; i < last; ++i)
        if (clip.samples[i - 1] < 0.0f && clip.samples[i] >= 0.0f)
        {
            // Straight-line estimate of where the signal passes zero: with -0.2 followed by 0.6 it
            // adds -0.2 / -0.8 = 0.25 of a sample.
            const double at = static_cast<double>(i - 1) +
                              clip.samples[i - 1] / static_cast<double>(clip.samples[i - 1] - clip.samples[i]);
            // A real crossing is never below 0, so -1 marks that none was found yet.
            if (firstCrossing < 0.0)
                firstCrossing = at;
            lastCrossing = at;
            ++crossings;
        }
    // One crossing spans no period, and the division below would be by zero.
    if (crossings < 2)
        return 0.0f;
    // n crossings enclose n - 1 periods: 11 crossings over 1000 samples at 44100 Hz give 10 *
    // 44100 / 1000 = 441 Hz.
    return static_cast<float>((crossings - 1) * clip.sampleRate / (lastCrossing - firstCrossing));
}

// At 440 Hz the 10 ms window holds more than four cycles, so the peak follows the envelope and not
// the phase of the wave. The window is cut at both ends of the clip, and one that lies wholly
// outside gives 0. Like MeasuredPitch it expects a mono clip.
float PeakAround(const AudioClip& clip, float time)
{
    const int half = clip.sampleRate / 200; // 5 ms either side
    const int centre = static_cast<int>(time * clip.sampleRate);
    float peak = 0.0f;
    for (int i = std::max(0, centre - half); i < std::min(clip.Frames(), centre + half); ++i)
        peak = std::max(peak, std::abs(clip.samples[static_cast<std::size_t>(i)]));
    return peak;
}

} // namespace

TEST(SoundSynth, TonePitchIsWithinOnePercentOfItsDefinition)
{
    struct Case
    {
        const char* pitch;
        const char* waveform;
        float hertz;
    };
    // Names follow equal temperament from A4 = 440: C5 is three semitones up, 440 * 2^(3/12) =
    // 523.251. The pitch is pasted into the JSON as it stands, so names carry their own quotes
    // while 300 becomes a number in hertz.
    const Case cases[] = {{"\"A4\"", "sine", 440.0f},    {"\"C5\"", "triangle", 523.251f},
                          {"\"F#3\"", "sine", 184.997f}, {"\"Bb2\"", "square", 116.541f},
                          {"300", "saw", 300.0f},        {"\"C4\"", "piano", 261.626f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        const AudioClip clip = Render(std::string(R"({"parts": [{"type": "tone", "duration": 1.0, "pitch": )") +
                                      c.pitch + R"(, "waveform": ")" + c.waveform + R"("}]})");
        // The first and last tenth are left out to keep clear of the start and the end of the
        // tone. Neighbouring notes are about 6 % apart, so 1 % still tells them apart.
        EXPECT_NEAR(MeasuredPitch(clip, 0.1f, 0.9f), c.hertz, c.hertz * 0.01f);
    }
}

TEST(SoundSynth, EnvelopeRisesAndFallsAsDefined)
{
    const AudioClip clip = Render(R"({"volume": 1.0, "parts": [{"type": "tone", "pitch": 440, "duration": 0.6,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    // The release follows the duration instead of being part of it: 0.6 + 0.2 = 0.8 s.
    EXPECT_NEAR(clip.Length(), 0.8f, 0.001f);
    // Later levels are divided by this peak, so the overall gain drops out. The window reaches 5
    // ms up a ramp of 100 ms, which adds up to 0.05 to the attack reading and explains its
    // tolerance of 0.06.
    const float top = PeakAround(clip, 0.1f);
    EXPECT_GT(top, 0.9f);
    EXPECT_NEAR(PeakAround(clip, 0.05f) / top, 0.5f, 0.06f);  // half way up the attack
    EXPECT_NEAR(PeakAround(clip, 0.15f) / top, 0.75f, 0.06f); // half way down the decay
    EXPECT_NEAR(PeakAround(clip, 0.4f) / top, 0.5f, 0.03f);   // held at the sustain level
    EXPECT_NEAR(PeakAround(clip, 0.7f) / top, 0.25f, 0.04f);  // half way through the release
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f);          // ends silent, without a click
}

// Four parts at volume 4 overlap, far beyond full scale if simply added. The sequence also shows
// that a note may lack a pitch or a duration.
TEST(SoundSynth, LoudMixesNeverExceedFullScale)
{
    const AudioClip clip = Render(R"({"volume": 1.0, "parts": [
        {"type": "chord", "pitches": ["C4", "E4", "G4", "C5"], "duration": 0.3, "volume": 4, "waveform": "square"},
        {"type": "noise", "duration": 0.3, "volume": 4},
        {"type": "sequence", "notes": [{"pitch": "C5", "duration": 0.1}, {"duration": 0.05}, {"pitch": "G5"}],
         "volume": 4, "waveform": "bell"},
        {"type": "tone", "pitch": 900, "pitchEnd": 200, "duration": 0.08, "volume": 4}]})");
    float peak = 0.0f;
    for (const float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f); // scaled down as a whole, not silenced
}

// The first note lasts until 0.3 s and its release ends by 0.31, the gap runs to 0.4 s, and then
// the second note starts. The measured windows stay inside these spans.
TEST(SoundSynth, SequencePlacesNotesOneAfterAnother)
{
    const AudioClip clip = Render(R"({"parts": [{"type": "sequence", "gap": 0.1, "waveform": "sine",
        "envelope": {"attack": 0.01, "decay": 0.01, "sustain": 1, "release": 0.01},
        "notes": [{"pitch": "A4", "duration": 0.3}, {"pitch": "A5", "duration": 0.3}]}]})");
    EXPECT_NEAR(MeasuredPitch(clip, 0.05f, 0.28f), 440.0f, 4.4f);
    EXPECT_LT(PeakAround(clip, 0.36f), 0.01f); // the gap
    EXPECT_NEAR(MeasuredPitch(clip, 0.45f, 0.68f), 880.0f, 8.8f);
}

TEST(SoundSynth, PitchNamesAndBadDefinitions)
{
    float hz = 0.0f;
    EXPECT_TRUE(SoundSynth::ParsePitch("A4", hz));
    EXPECT_FLOAT_EQ(hz, 440.0f);
    EXPECT_TRUE(SoundSynth::ParsePitch("C-1", hz));
    // C-1 lies 69 semitones below A4: 440 * 2^(-69/12) is about 8.176 Hz, so a minus sign before
    // the octave has to be read.
    EXPECT_NEAR(hz, 8.176f, 0.01f);
    // Refused are an unknown letter, a missing octave, an octave of two digits, a lower-case
    // letter and an empty name.
    for (const char* name : {"H4", "A", "A44", "C#", "a4", ""})
        EXPECT_FALSE(SoundSynth::ParsePitch(name, hz)) << name;
    // A plain number counts as hertz, and zero is no pitch.
    EXPECT_FALSE(SoundSynth::ParsePitch(0, hz));

    // Besides unknown names and empty lists, these go out of range: a negative duration, one of
    // 600 s, a sustain level above 1, and two notes that come to 40 s together.
    const char* bad[] = {
        R"({})",
        R"({"parts": [{"type": "whistle"}]})",
        R"({"parts": [{"type": "tone", "pitch": "Q9"}]})",
        R"({"parts": [{"type": "tone", "pitch": "A4", "waveform": "fuzz"}]})",
        R"({"parts": [{"type": "tone", "pitch": "A4", "duration": -1}]})",
        R"({"parts": [{"type": "tone", "pitch": "A4", "duration": 600}]})",
        R"({"parts": [{"type": "chord", "pitches": []}]})",
        R"({"parts": [{"type": "noise", "envelope": {"sustain": 2}}]})",
        R"({"parts": [{"type": "sequence", "notes": [{"pitch": "A4", "duration": 20}, {"pitch": "A4", "duration": 20}]}]})",
    };
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(SoundSynth::Render(json::parse(text), clip, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SoundFile, WavRoundTripsAndBadDataIsRefused)
{
    AudioClip original;
    original.sampleRate = 22050;
    original.channels = 2;
    // Six interleaved samples in two channels make three frames, and both ends of the range, 1 and
    // -1, are among them.
    original.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    AudioClip decoded;
    std::string error;
    ASSERT_TRUE(SoundFile::Decode(SoundFile::EncodeWav(original), decoded, error)) << error;
    EXPECT_EQ(decoded.sampleRate, 22050);
    EXPECT_EQ(decoded.channels, 2);
    ASSERT_EQ(decoded.samples.size(), original.samples.size());
    for (std::size_t i = 0; i < original.samples.size(); ++i)
        EXPECT_NEAR(decoded.samples[i], original.samples[i], 1e-4f);

    std::string wav = SoundFile::EncodeWav(original);
    // The damaged inputs are no data, a bare tag, a file cut within its header, an Ogg tag
    // followed by zeros, and a WAV whose bytes 20 to 23, usually the format code and channel
    // count, are overwritten.
    const std::string bad[] = {"", "RIFF", wav.substr(0, 30), std::string("OggS") + std::string(60, '\0'),
                               wav.substr(0, 20) + std::string(4, '\x7f') + wav.substr(24)};
    for (const std::string& bytes : bad)
    {
        AudioClip clip;
        EXPECT_FALSE(SoundFile::Decode(bytes, clip, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
    // A data chunk cut short keeps the whole frames it has.
    ASSERT_TRUE(SoundFile::Decode(wav.substr(0, wav.size() - 3), decoded, error)) << error;
    // Losing 3 bytes damages only the last of the three frames, so two remain.
    EXPECT_EQ(decoded.Frames(), 2);
}

// PNG stores its top row first while Texture counts from the bottom, so rows have to be flipped on
// the way. A flip on one side only would swap the red pixel at (0, 0) with the clear one at (0,
// 1).
TEST(ImageFile, PngRoundTripKeepsTheBottomRowFirst)
{
    Texture texture(3, 2, Color::Clear());
    texture.SetPixel(0, 0, Color(1, 0, 0, 1));
    texture.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    std::string png;
    std::string error;
    ASSERT_TRUE(ImageFile::EncodePng(texture, png, error)) << error;
    Texture decoded;
    ASSERT_TRUE(ImageFile::Decode(png, decoded, error)) << error;
    EXPECT_EQ(decoded.Width(), 3);
    EXPECT_EQ(decoded.Height(), 2);
    EXPECT_FLOAT_EQ(decoded.GetPixel(0, 0).r, 1.0f);
    // 0.5 has no exact value in 8 bits, hence the tolerance.
    EXPECT_NEAR(decoded.GetPixel(2, 1).a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(decoded.GetPixel(0, 1).a, 0.0f);
    EXPECT_FALSE(ImageFile::Decode("not a picture", decoded, error));
    // Half a file is an error, not a partly filled picture.
    EXPECT_FALSE(ImageFile::Decode(png.substr(0, png.size() / 2), decoded, error));
}

TEST(SoundSynth, PlaceholderSoundsLoadAndStayInRange)
{
    // Mounted sources and loaded assets are shared by the whole process, so both are reset in case
    // an earlier test changed them.
    AssetFiles::ResetToDefault();
    AssetStore::Clear();
    const auto clips = AssetStore::LoadAll<AudioClip>("Sounds");
    EXPECT_GE(clips.size(), 4u);
    for (const auto& clip : clips)
    {
        SCOPED_TRACE(clip->name);
        if (clip->name == "note00")
            continue; // the ocarina with every hole open is silent on purpose
        EXPECT_GT(clip->Length(), 0.02f);
        // The length check above does not stop the test, and max_element on an empty range returns
        // the end, which must not be dereferenced.
        if (clip->samples.empty())
            continue;
        // Compares by magnitude so that a negative peak counts too; the outer abs then drops the
        // sign of the sample it found.
        const float peak = std::abs(*std::max_element(clip->samples.begin(), clip->samples.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f);
    }
    // Leaves no loaded clips behind for the tests that follow.
    AssetStore::Clear();
}
