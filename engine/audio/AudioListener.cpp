/*
 * Static calls that forward to the shared mixer, so no listener holds volume or pause state itself
 * and a change made through the class affects all output.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(AudioListener)

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

float AudioListener::Volume()
{
    return AudioMixer::Shared().MasterVolume();
}

void AudioListener::SetVolume(float volume)
{
    AudioMixer::Shared().SetMasterVolume(volume);
}

bool AudioListener::Pause()
{
    return AudioMixer::Shared().Paused();
}

void AudioListener::SetPause(bool paused)
{
    AudioMixer::Shared().SetPaused(paused);
}

} // namespace engine
