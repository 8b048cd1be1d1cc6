#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace engine
{

class AudioSource;

// One sound that played: what a headless run can be asked about afterwards.
struct PlayedSound
{
    std::string clip;
    std::uint64_t source = 0; // the source object's id
    bool oneShot = false;
    double startedAt = 0.0; // mixer time, seconds
    double seconds = 0.0;   // how long it has sounded so far (pauses excluded)
    float peak = 0.0f;      // largest absolute sample it contributed, after gains
    bool finished = false;
};

// Our own float mixer: sums every enabled source into interleaved stereo at one output rate. Rendered on the
// main thread only, by the audio system in step with the frame clock.
class AudioMixer
{
public:
    static constexpr int CHANNELS = 2;
    static constexpr std::size_t HISTORY = 512; // played sounds kept, oldest dropped first

    // The mixer every audio source plays through: the running application's (see Services).
    static AudioMixer& Shared();

    int SampleRate() const { return _sampleRate; }
    void SetSampleRate(int rate) { _sampleRate = rate > 0 ? rate : _sampleRate; }
    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);
    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

    // Overwrites `stereo` (frames * 2 floats) with the next stretch of output and advances every voice.
    void Render(std::span<float> stereo);
    double Time() const { return static_cast<double>(_framesRendered) / _sampleRate; } // seconds rendered

    // The last block Render produced, and its loudness.
    std::span<const float> LastBlock() const { return _lastBlock; }
    float LastPeak() const;
    float LastRms() const;

    const std::deque<PlayedSound>& Played() const { return _played; }
    void ClearPlayed();

    // Sources' side.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    std::uint64_t BeginSound(const std::string& clip, std::uint64_t source, bool oneShot);
    PlayedSound* FindSound(std::uint64_t serial);

    // Back to the state of a fresh process: no sources, no history, volume 1 (tests).
    void Reset();

private:
    int _sampleRate = 48000;
    float _masterVolume = 1.0f;
    bool _paused = false;
    std::int64_t _framesRendered = 0;
    std::vector<AudioSource*> _sources;
    std::vector<float> _lastBlock;
    std::deque<PlayedSound> _played;
    std::uint64_t _firstSerial = 1; // serial of _played.front()
};

} // namespace engine
