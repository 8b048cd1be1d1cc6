/*
 * Holds one main voice and a list of overlapping one-shots, and adds their samples into a buffer
 * the caller supplies. The playback calls just change states, positions and the mixer's sound
 * records; samples are produced when MixInto runs, which resamples voices through MixVoice and
 * retires those that have ended. Starting a voice requires registration with the shared mixer,
 * made in OnEnable and undone in OnDisable or the destructor. Because the public clip can be
 * reassigned at any moment, SyncClip compares it with the main voice's own clip before playing,
 * seeking or mixing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& type)
{
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource()
{
    DetachFromMixer();
}

void AudioSource::OnEnable()
{
    AudioMixer::Shared().Add(*this);
    // Must be set before Play below, which refuses to start an unregistered source.
    _registered = true;
    _warnedDisabled = false;
    if (playOnAwake && clip)
        Play();
}

void AudioSource::WarnDisabled()
{
    // Once until the source is enabled again: a caller that retries every frame must not flood the log.
    if (!_warnedDisabled)
        Log::RuntimeWarning("AudioSource on '" + GetGameObject().Name() + "' cannot play while disabled or inactive");
    _warnedDisabled = true;
}

void AudioSource::OnDisable()
{
    Stop();
    DetachFromMixer();
}

void AudioSource::DetachFromMixer()
{
    if (!_registered)
        return;
    AudioMixer::Shared().Remove(*this);
    _registered = false;
}

// Brings the main voice in line with the public clip. A change ends the old sound's record,
// rewinds to 0 and leaves the state Stopped, even from Paused; one-shots hold their own clips and
// are untouched.
void AudioSource::SyncClip()
{
    if (_main.clip == clip)
        return;
    EndSound(_main.sound);
    _main = Voice{clip};
    _state = State::Stopped;
}

void AudioSource::Play()
{
    if (!_registered)
        return WarnDisabled();
    SyncClip();
    if (!clip)
        return;
    // Only a voice already playing rewinds. From Stopped or Paused the position is kept, so a
    // SetTime made before Play decides where it starts.
    if (_state == State::Playing)
        _main.position = 0.0;
    EndSound(_main.sound);
    _main.sound = AudioMixer::Shared().BeginSound(clip->name, Id(), false);
    _state = State::Playing;
}

void AudioSource::Pause()
{
    // A stopped main voice can still have one-shots running; entering Paused makes MixInto hold
    // those as well.
    if (_state == State::Playing || (_state == State::Stopped && !_oneShots.empty()))
        _state = State::Paused;
}

void AudioSource::UnPause()
{
    if (_state != State::Paused)
        return;
    // A pause taken while only one-shots were running has a main sound of 0, so it returns to
    // Stopped instead of starting a main voice that was not playing.
    _state = _main.sound != 0 && _main.clip ? State::Playing : State::Stopped;
}

void AudioSource::Stop()
{
    EndSound(_main.sound);
    _main.sound = 0;
    _main.position = 0.0;
    _state = State::Stopped;
    for (const Voice& shot : _oneShots)
        EndSound(shot.sound);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale)
{
    if (!_registered)
        return WarnDisabled();
    if (!shot || shot->Frames() == 0)
        return;
    // New shots are pushed at the back, so the front is the oldest: with 32 held, the 33rd
    // replaces the first.
    if (_oneShots.size() >= MAX_ONE_SHOTS)
    {
        EndSound(_oneShots.front().sound);
        _oneShots.erase(_oneShots.begin());
    }
    // Reads the shot's name, so it has to come before the move on the next line.
    const std::uint64_t sound = AudioMixer::Shared().BeginSound(shot->name, Id(), true);
    _oneShots.push_back(Voice{std::move(shot), 0.0, std::max(volumeScale, 0.0f), sound});
}

// Comparing the clips makes this false as soon as the clip is reassigned, before SyncClip has run.
bool AudioSource::IsPlaying() const
{
    return _state == State::Playing && _main.clip == clip && clip;
}

float AudioSource::Time() const
{
    if (!clip || _main.clip != clip || clip->sampleRate <= 0)
        return 0.0f;
    return static_cast<float>(_main.position / clip->sampleRate);
}

void AudioSource::SetTime(float seconds)
{
    if (!clip)
        return;
    SetTimeSamples(static_cast<int>(std::lround(std::max(seconds, 0.0f) * clip->sampleRate)));
}

int AudioSource::TimeSamples() const
{
    return clip && _main.clip == clip ? static_cast<int>(_main.position) : 0;
}

void AudioSource::SetTimeSamples(int frames)
{
    SyncClip();
    if (!clip)
        return;
    // Frames() itself is allowed and means the end: a non-looping voice placed there adds nothing
    // and stops at the next mix, while a looping one wraps to 0.
    _main.position = std::clamp(frames, 0, clip->Frames());
}

void AudioSource::EndSound(std::uint64_t sound)
{
    if (PlayedSound* record = AudioMixer::Shared().FindSound(sound))
        record->finished = true;
}

void AudioSource::MixInto(std::span<float> stereo, int outRate, float masterGain)
{
    // Once this has run, Playing implies that the main voice has a clip, which MixVoice
    // dereferences without a check.
    SyncClip();
    if (_state == State::Paused || outRate <= 0)
        return;
    // Mute gives a gain of 0 instead of skipping the voices, so they keep advancing and end on
    // time.
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, MAX_VOLUME) * masterGain;
    const float rate = std::clamp(pitch, 0.0f, MAX_PITCH);
    if (_state == State::Playing && !MixVoice(_main, loop, stereo, rate, outRate, gain))
    {
        EndSound(_main.sound);
        _main.sound = 0;
        _main.position = 0.0;
        _state = State::Stopped;
    }
    // Erasing shifts the next shot into slot i, so the index moves on only when the shot is kept.
    for (std::size_t i = 0; i < _oneShots.size();)
    {
        Voice& shot = _oneShots[i];
        if (MixVoice(shot, false, stereo, rate, outRate, gain * shot.volumeScale))
        {
            ++i;
            continue;
        }
        EndSound(shot.sound);
        _oneShots.erase(_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool AudioSource::MixVoice(Voice& voice, bool looping, std::span<float> stereo, float rate, int outRate, float gain)
{
    const AudioClip& c = *voice.clip;
    const int frames = c.Frames();
    // An empty clip ends even a looping voice; the wrapping below would otherwise take a remainder
    // by 0.
    if (frames == 0)
        return false;
    const std::size_t count = stereo.size() / AudioMixer::CHANNELS;
    // Clip frames advanced per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz steps by
    // 0.5.
    const double step = static_cast<double>(c.sampleRate) * rate / outRate;
    const double end = static_cast<double>(frames);
    double pos = voice.position;
    std::size_t sounded = count;
    float peak = 0.0f;

    if (gain <= 0.0f || step <= 0.0)
    {
        // Silent or held still: only the clock moves.
        pos += step * static_cast<double>(count);
        // Counts the output frames before the end: from position 90 of 100 at step 0.5, 20 frames,
        // however long the block is.
        if (pos >= end && !looping && step > 0.0)
            sounded = std::min(count, static_cast<std::size_t>(std::ceil((end - voice.position) / step)));
        else if (pos >= end && looping)
            pos = std::fmod(pos, end);
    }
    else
    {
        const float* s = c.samples.data();
        const int ch = c.channels;
        float* out = stereo.data();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (pos >= end)
            {
                if (!looping)
                {
                    sounded = i;
                    break;
                }
                // A remainder, not a single subtraction, because one step can be longer than a
                // very short clip.
                pos = std::fmod(pos, end);
            }
            const int i0 = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - i0);
            // The last frame blends towards the first when looping, which joins the seam, and
            // towards itself otherwise, so nothing past the end is read.
            const int i1 = i0 + 1 < frames ? i0 + 1 : (looping ? 0 : i0);
            float left = 0.0f;
            float right = 0.0f;
            if (ch == 1)
            {
                left = right = s[i0] + (s[i1] - s[i0]) * frac;
            }
            else
            {
                // Samples are interleaved, so frame i0 starts at i0 * ch; channels after the
                // second are not mixed.
                const float* a = s + static_cast<std::ptrdiff_t>(i0) * ch;
                const float* b = s + static_cast<std::ptrdiff_t>(i1) * ch;
                left = a[0] + (b[0] - a[0]) * frac;
                right = a[1] + (b[1] - a[1]) * frac;
            }
            left *= gain;
            right *= gain;
            out[2 * i] += left;
            out[2 * i + 1] += right;
            peak = std::max(peak, std::max(std::fabs(left), std::fabs(right)));
            pos += step;
        }
    }
    voice.position = pos;
    if (PlayedSound* record = AudioMixer::Shared().FindSound(voice.sound))
    {
        // Measures output time, not clip time: a one-second clip at pitch 2 adds half a second.
        // Silent playback counts too, with a peak of 0.
        record->seconds += static_cast<double>(sounded) / outRate;
        record->peak = std::max(record->peak, peak);
    }
    return looping || pos < end;
}

} // namespace engine
