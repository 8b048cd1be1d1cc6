#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Log.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace engine
{

AudioOutput::~AudioOutput()
{
    Close();
}

bool AudioOutput::Open(int sampleRate)
{
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Info(std::string("audio: no audio subsystem, rendering without a device: ") + SDL_GetError());
        return false;
    }
    _subsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)
    {
        Close();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::CHANNELS;
    want.samples = 1024;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0)
    {
        Log::Info(std::string("audio: no playback device, rendering without one: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioOutput::Close()
{
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem = false;
}

void AudioOutput::Queue(std::span<const float> stereo)
{
    if (_device == 0 || stereo.empty())
        return;
    if (SDL_QueueAudio(_device, stereo.data(), static_cast<Uint32>(stereo.size_bytes())) != 0)
        Log::RuntimeWarning(std::string("audio: the device refused samples: ") + SDL_GetError());
}

int AudioOutput::QueuedFrames() const
{
    if (_device == 0)
        return 0;
    return static_cast<int>(SDL_GetQueuedAudioSize(_device) / (sizeof(float) * AudioMixer::CHANNELS));
}

} // namespace engine
