#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine
{

struct AudioClip;

// Plays a clip through the shared mixer, plus overlapping one-shot voices. A disabled source, or one on an
// inactive object, is silent: disabling stops it.
class AudioSource final : public Behaviour
{
    ENGINE_TYPE(AudioSource, Behaviour)
public:
    static constexpr float MAX_VOLUME = 2.0f;
    static constexpr float MAX_PITCH = 3.0f;
    static constexpr std::size_t MAX_ONE_SHOTS = 32; // per source; the oldest gives way

    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip; // changing it stops the main voice and rewinds it
    bool loop = false;
    bool playOnAwake = false; // plays whenever the source becomes enabled
    float pitch = 1.0f;       // playback rate: 2 is an octave up and twice as fast; 0 holds still; [0, 3]
    float volume = 1.0f;      // [0, 2]
    bool mute = false;

    // From the current time; restarts from the start when already playing.
    void Play();
    void Pause();   // keeps clip and position; one-shots wait too
    void UnPause(); // resumes what Pause held
    void Stop();    // main voice and one-shots; the time goes back to 0
    // Another voice over whatever plays; follows the source's current volume, mute and pitch.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);

    // The main voice only: false from the frame after a non-looping clip ends, and while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }
    std::size_t OneShotCount() const { return _oneShots.size(); }
    float Time() const; // seconds into the clip
    void SetTime(float seconds);
    int TimeSamples() const; // frames into the clip
    void SetTimeSamples(int frames);

    // The mixer's side: adds this source's voices into `stereo` at `outRate` and advances them.
    void MixInto(std::span<float> stereo, int outRate, float masterGain);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused
    };
    struct Voice
    {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0; // frames into the clip
        float volumeScale = 1.0f;
        std::uint64_t sound = 0; // the mixer's record of it
    };

    // Mixes one voice; false once a non-looping voice has run off its clip's end.
    static bool MixVoice(Voice& voice, bool looping, std::span<float> stereo, float rate, int outRate, float gain);
    void SyncClip();
    void EndSound(std::uint64_t sound);
    void DetachFromMixer();
    void WarnDisabled();

    State _state = State::Stopped;
    Voice _main;
    std::vector<Voice> _oneShots;
    bool _registered = false;
    bool _warnedDisabled = false;
};

} // namespace engine
