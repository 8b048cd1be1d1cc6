#pragma once

#include "core/audio/AudioPlayOption.h"
#include "core/audio/AudioPlayType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>

namespace engine
{
class AudioSource;
struct AudioClip;
} // namespace engine

// One playback channel of the audio manager: an audio source plus the channel's own volume, which the output
// volume scales by the manager's master volume and mute.
class AudioChannel : public engine::Behaviour
{
    ENGINE_TYPE(AudioChannel, engine::Behaviour)
public:
    engine::Ref<engine::AudioSource> audioSource;
    int Id = 0;
    float volume = 1.0f;

    // The effective volume is volume * master, or 0 while muted; the manager pushes its state here.
    void SetOutputGain(bool mute, float masterVolume);

    void Initialize(int id) { Id = id; }
    void Play(const std::shared_ptr<engine::AudioClip>& clip, AudioPlayType playType, const AudioPlayOption& option);
    void Pause();
    // Clears the clip and goes back to pitch 1 and volume 1, so the next sound on the channel starts clean.
    void Stop();
    void UpdateVolume();

    bool IsPlaying() const;
    bool IsEmpty() const { return !IsPlaying(); }
    std::string ClipName() const; // empty when the source holds no clip
    float Time() const;
    void SetTime(float seconds);
    void SetVolume(float value);
    float Pitch() const;
    void SetPitch(float value);

protected:
    void Awake() override;

private:
    bool _mute = false;
    float _masterVolume = 1.0f;
};
