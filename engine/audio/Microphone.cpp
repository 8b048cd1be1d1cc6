/*
 * Records from one capture device into a mono clip, with all state in a single function-local
 * static. Start allocates the whole clip as silence and shares it with the caller; each Poll then
 * overwrites part of it with the samples that have arrived, so the caller can use the clip while
 * it fills.
 */
#include "engine/audio/Microphone.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/SdlCaptureDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <vector>

namespace engine
{
namespace
{

struct Capture
{
    Microphone::PermissionCheck permission;
    Microphone::DeviceFactory factory;
    std::shared_ptr<CaptureDevice> device;
    std::shared_ptr<AudioClip> clip;
    std::vector<float> arrived;
    int position = 0;
    bool loop = false;
    bool recording = false;
};

Capture& State()
{
    static Capture capture;
    return capture;
}

} // namespace

void Microphone::SetPermissionCheck(PermissionCheck check)
{
    State().permission = std::move(check);
}

bool Microphone::HasPermission()
{
    const Capture& c = State();
    return !c.permission || c.permission();
}

void Microphone::SetDeviceFactory(DeviceFactory factory)
{
    State().factory = std::move(factory);
}

std::shared_ptr<AudioClip> Microphone::Start(bool loop, int lengthSeconds, int frequency)
{
    // Runs before the checks, so even a rejected request ends the capture in progress.
    End();
    // The upper limits bound the clip at 3600 * 192000 = 691200000 samples, which still fits the
    // int used for positions.
    if (lengthSeconds <= 0 || frequency <= 0 || lengthSeconds > 3600 || frequency > 192000)
    {
        Log::RuntimeError("microphone: cannot record " + std::to_string(lengthSeconds) + " s at " +
                          std::to_string(frequency) + " Hz");
        return nullptr;
    }
    if (!HasPermission())
    {
        Log::RuntimeWarning("microphone: recording is not permitted");
        return nullptr;
    }
    Capture& c = State();
    const Application* app = Application::CurrentOrNull();
    // The factory is asked first, so a supplied device works in a headless run too.
    if (c.factory)
        c.device = c.factory();
    else if (app && app->Settings().headless)
        // A headless run stays deterministic: no live samples arrive unless a test gives a device.
        Log::RuntimeWarning("microphone: no recording device in a headless run");
    else
        c.device = std::make_shared<SdlCaptureDevice>();
    // The headless branch arrives here with no device, since End has already reset it.
    if (!c.device || !c.device->Open(frequency))
    {
        c.device.reset();
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Microphone";
    clip->sampleRate = frequency;
    clip->channels = 1;
    clip->samples.assign(static_cast<std::size_t>(lengthSeconds) * static_cast<std::size_t>(frequency), 0.0f);
    c.clip = clip;
    c.position = 0;
    c.loop = loop;
    c.recording = true;
    return clip;
}

void Microphone::End()
{
    Capture& c = State();
    if (c.device)
        c.device->Close();
    c.device.reset();
    // Drops just this reference; a caller still holding the clip keeps the recording.
    c.clip.reset();
    c.arrived.clear();
    c.position = 0;
    c.recording = false;
}

bool Microphone::IsRecording()
{
    return State().recording;
}

int Microphone::GetPosition()
{
    return State().position;
}

void Microphone::Poll()
{
    Capture& c = State();
    if (!c.recording)
        return;
    c.arrived.clear();
    c.device->Read(c.arrived);
    std::vector<float>& samples = c.clip->samples;
    const int frames = static_cast<int>(samples.size());
    for (const float s : c.arrived)
    {
        samples[static_cast<std::size_t>(c.position)] = s;
        if (++c.position < frames)
            continue;
        // Samples left in this batch are discarded. The position stays at the clip's full length
        // until the next End or Start.
        if (!c.loop)
        {
            // A single capture stops when its clip is full; the clip keeps what was recorded.
            c.device->Close();
            c.recording = false;
            return;
        }
        c.position = 0;
    }
}

} // namespace engine
