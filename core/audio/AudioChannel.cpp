/*
 * Drives one AudioSource for the audio manager. Play either layers a one-shot over what is
 * sounding or makes the clip the source's own, which can then be paused, timed and named. The
 * channel keeps its own volume apart from the manager's mute and master volume, and UpdateVolume
 * combines the three into the source's volume. Without a source the setters leave nothing to hear
 * and the getters return empty or zero.
 */
#include "core/audio/AudioChannel.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(AudioChannel)

void AudioChannel::Describe(engine::TypeBuilder<AudioChannel>& type)
{
    type.Field("Id", &AudioChannel::Id).Field("volume", &AudioChannel::volume);
}

void AudioChannel::Awake()
{
    audioSource.Reset(GetComponent<engine::AudioSource>());
}

// Only stores the two values; the source hears of them at the next UpdateVolume.
void AudioChannel::SetOutputGain(bool mute, float masterVolume)
{
    _mute = mute;
    _masterVolume = masterVolume;
}

void AudioChannel::Play(const std::shared_ptr<engine::AudioClip>& clip, AudioPlayType playType,
                        const AudioPlayOption& option)
{
    // Returns before the source is touched, so a missing clip leaves the current sound running.
    if (!clip)
    {
        engine::Log::Warning("Clip is null");
        return;
    }
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    if (playType == AudioPlayType::Multiple)
    {
        // One-shots do not belong to the source's clip, so the old clip, loop and position are
        // cleared first. ClipName is therefore empty while they sound.
        source->clip.reset();
        source->loop = false;
        source->SetTime(0.0f);
        source->PlayOneShot(clip);
        return;
    }
    source->clip = clip;
    source->loop = option.loop;
    // Play restarts a clip that is already playing, so the start position goes in afterwards.
    source->Play();
    source->SetTime(option.time);
}

void AudioChannel::Pause()
{
    if (engine::AudioSource* source = audioSource.Get())
        source->Pause();
}

void AudioChannel::Stop()
{
    if (engine::AudioSource* source = audioSource.Get())
    {
        // The clip goes as well as the sound, so ClipName no longer matches and PlayBGM will not
        // take the channel for a paused track.
        source->clip.reset();
        source->Stop();
        source->pitch = 1.0f;
    }
    // Only the channel's own volume is reset; mute and master volume still apply through
    // UpdateVolume.
    volume = 1.0f;
    UpdateVolume();
}

void AudioChannel::UpdateVolume()
{
    // A volume of 0.5 under a master of 0.8 gives 0.4. Muting leaves both factors alone, so
    // unmuting restores the same level.
    if (engine::AudioSource* source = audioSource.Get())
        source->volume = _mute ? 0.0f : volume * _masterVolume;
}

bool AudioChannel::IsPlaying() const
{
    const engine::AudioSource* source = audioSource.Get();
    return source && source->IsPlaying();
}

std::string AudioChannel::ClipName() const
{
    const engine::AudioSource* source = audioSource.Get();
    return source && source->clip ? source->clip->name : std::string();
}

float AudioChannel::Time() const
{
    const engine::AudioSource* source = audioSource.Get();
    return source ? source->Time() : 0.0f;
}

void AudioChannel::SetTime(float seconds)
{
    if (engine::AudioSource* source = audioSource.Get())
        source->SetTime(seconds);
}

void AudioChannel::SetVolume(float value)
{
    volume = value;
    UpdateVolume();
}

float AudioChannel::Pitch() const
{
    const engine::AudioSource* source = audioSource.Get();
    return source ? source->pitch : 0.0f;
}

void AudioChannel::SetPitch(float value)
{
    if (engine::AudioSource* source = audioSource.Get())
        source->pitch = value;
}
