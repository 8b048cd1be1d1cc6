#pragma once

#include <functional>
#include <memory>

namespace engine
{

struct AudioClip;
class CaptureDevice;

// Capture of the default recording device into a mono clip. One capture at a time; every call and every
// write into the clip happens on the main thread.
class Microphone
{
public:
    using PermissionCheck = std::function<bool()>;
    using DeviceFactory = std::function<std::shared_ptr<CaptureDevice>()>;

    // Recording needs the platform's permission; the application points this at its permission service.
    // Null (the default) means granted.
    static void SetPermissionCheck(PermissionCheck check);
    static bool HasPermission();
    // Where captures come from; null (the default) is the platform's default device.
    static void SetDeviceFactory(DeviceFactory factory);

    // Ends a running capture, then records into a new clip of `lengthSeconds` at `frequency` Hz. A looping
    // capture wraps to the start; a single one ends when the clip is full. Null without permission or device.
    static std::shared_ptr<AudioClip> Start(bool loop, int lengthSeconds, int frequency);
    static void End();
    static bool IsRecording();
    // Frames written so far, wrapped into the clip: 0 until the first samples arrive.
    static int GetPosition();

    // Moves arrived samples into the clip; the audio system calls it at the start of every frame.
    static void Poll();
};

} // namespace engine
