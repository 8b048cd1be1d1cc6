#include "engine/audio/SdlCaptureDevice.h"

#include "engine/runtime/Log.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace engine
{

SdlCaptureDevice::~SdlCaptureDevice()
{
    Close();
}

bool SdlCaptureDevice::Open(int sampleRate)
{
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::RuntimeWarning(std::string("microphone: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    _subsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)
    {
        Log::RuntimeWarning(std::string("microphone: no recording device with the ") + (driver ? driver : "no") +
                            " audio driver");
        Close();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (_device == 0)
    {
        Log::RuntimeWarning(std::string("microphone: no recording device: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlCaptureDevice::Close()
{
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem = false;
}

void SdlCaptureDevice::Read(std::vector<float>& out)
{
    if (_device == 0)
        return;
    const Uint32 bytes = SDL_GetQueuedAudioSize(_device);
    const std::size_t count = bytes / sizeof(float);
    if (count == 0)
        return;
    const std::size_t start = out.size();
    out.resize(start + count);
    const Uint32 got = SDL_DequeueAudio(_device, out.data() + start, static_cast<Uint32>(count * sizeof(float)));
    out.resize(start + got / sizeof(float));
}

} // namespace engine
