/*
 * Opens one SDL audio device in queue mode and holds a reference on the audio subsystem for as
 * long. Close releases just what the two members record, so failed opens can share it and repeated
 * calls do nothing.
 */
#include "SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace engine
{

SdlAudioDevice::~SdlAudioDevice()
{
    Close();
}

SdlAudioDevice::Outcome SdlAudioDevice::Open(int sampleRate, int channels, bool capture, std::string& reason)
{
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        reason = SDL_GetError();
        return Outcome::NoSubsystem;
    }
    _subsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)
    {
        // Copied before Close, which may shut down the subsystem that supplied the name.
        reason = driver ? driver : "no";
        Close();
        return Outcome::NoRealDriver;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to the requested format, so the obtained spec needs no
    // check.
    _device = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
    if (_device == 0)
    {
        reason = SDL_GetError();
        Close();
        return Outcome::NoDevice;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(_device, 0);
    return Outcome::Open;
}

void SdlAudioDevice::Close()
{
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem = false;
}

} // namespace engine
