// Ten seconds of 48 kHz stereo from 19 voices (two looped music tracks, sixteen looped effects, a one-shot
// retriggered every half second), mixed by our mixer in frame-sized blocks, against a plain loop that only adds
// 19 ready-made buffers. Prints both, the ratio, and the mixer's share of one core in real time.
#include "bench/BenchRatios.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

namespace
{

constexpr int RATE = 48000;
constexpr int SECONDS = 10;
// 48000 / 60 = 800 sample frames; buffers multiply this by the channel count to get their number
// of floats.
constexpr int BLOCK = RATE / 60; // one frame's worth
constexpr int VOICES = 19;

// Builds a sine clip with interleaved channels. Each further channel is 1% higher in pitch, so a
// 220 Hz stereo tone has 222.2 Hz on its second channel and the two sides differ.
std::shared_ptr<engine::AudioClip> Tone(float hz, float seconds, int rate, int channels)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    clip->samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip->samples[i * channels + c] =
                0.1f * std::sin(2.0f * std::numbers::pi_v<float> * hz * (1.0f + 0.01f * c) * i / rate);
    return clip;
}

void Mix19Voices(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    engine::Application app;
    engine::AudioMixer& mixer = engine::AudioMixer::Shared();
    mixer.SetSampleRate(RATE);
    // Recorded at 44100 Hz against an output of 48000 Hz, so the mixer has rate conversion to do
    // that the plain sum does not. Both music sources share this one clip.
    const auto music = Tone(220.0f, 20.0f, 44100, 2);
    for (int i = 0; i < 2; ++i)
    {
        auto& source = engine::GameObject::Create("music").AddComponent<engine::AudioSource>();
        source.clip = music;
        source.loop = true;
        source.volume = 0.6f;
        source.Play();
    }
    for (int i = 0; i < 16; ++i)
    {
        // The sixteen effects differ on purpose: tones from 300 to 900 Hz, clip rates alternating
        // between 44100 and 22050, and pitches from 0.8 to 1.55.
        auto& source = engine::GameObject::Create("effect").AddComponent<engine::AudioSource>();
        source.clip = Tone(300.0f + 40.0f * i, 1.5f, i % 2 ? 22050 : 44100, 1);
        source.loop = true;
        source.pitch = 0.8f + 0.05f * i;
        source.Play();
    }
    auto& shots = engine::GameObject::Create("one-shot").AddComponent<engine::AudioSource>();
    const auto pop = Tone(880.0f, 0.3f, 22050, 1);
    std::vector<float> block(BLOCK * engine::AudioMixer::CHANNELS);
    for (auto _ : state)
        for (int b = 0; b < SECONDS * 60; ++b)
        {
            // Thirty blocks of 1/60 s make half a second. The 0.3 s pop has ended before the next
            // one starts, so one-shots add at most one voice to the eighteen loops.
            if (b % 30 == 0)
                shots.PlayOneShot(pop);
            mixer.Render(block);
        }
    benchmark::DoNotOptimize(block.data());
    // The mixer is shared and outlives this function, which the benchmark library may call several
    // times, so its state is cleared before the next call.
    mixer.Reset();
}
BENCHMARK(Mix19Voices)->Unit(benchmark::kMillisecond);

// The least any mixer must do: add 19 stereo buffers already at the output rate, with a gain each.
void PlainSum19(benchmark::State& state)
{
    // Two seconds per voice, filled before timing starts; the loop below reads them round and
    // round to cover ten seconds.
    std::vector<std::vector<float>> voices(VOICES, std::vector<float>(RATE * 2 * engine::AudioMixer::CHANNELS));
    for (std::size_t v = 0; v < voices.size(); ++v)
        for (std::size_t i = 0; i < voices[v].size(); ++i)
            voices[v][i] = 0.1f * std::sin(0.001f * static_cast<float>(i * (v + 1)));
    std::vector<float> block(BLOCK * engine::AudioMixer::CHANNELS);
    for (auto _ : state)
        for (int b = 0; b < SECONDS * 60; ++b)
        {
            std::fill(block.begin(), block.end(), 0.0f);
            // Taking the remainder by the length less one block keeps at + block.size() within the
            // buffer. In stereo that is 192,000 - 1,600 = 190,400, so block 119 starts again at 0.
            const std::size_t at = (static_cast<std::size_t>(b) * block.size()) % (voices[0].size() - block.size());
            for (const auto& voice : voices)
            {
                const float gain = 0.7f;
                for (std::size_t i = 0; i < block.size(); ++i)
                    block[i] += voice[at + i] * gain;
            }
            // Sits inside the block loop so the compiler must produce each block's sum, not just
            // the last one.
            benchmark::DoNotOptimize(block.data());
        }
}
BENCHMARK(PlainSum19)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"mixer vs plain sum", "Mix19Voices", "PlainSum19"}},
                                [](const bench::RatioReporter& reporter)
                                {
                                    const double mixer = reporter.Seconds("Mix19Voices");
                                    // Zero means the mixer benchmark did not run, for instance
                                    // because a filter left it out. As an example of the share, 50
                                    // ms of work for 10 s of sound is 0.5% of a core.
                                    if (mixer > 0.0)
                                        std::printf("mixer: %.1f ms for %d s of sound = %.3f%% of one core\n",
                                                    mixer * 1e3, SECONDS, 100.0 * mixer / SECONDS);
                                });
}
