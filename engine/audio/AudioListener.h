#pragma once

#include "engine/object/Behaviour.h"

namespace engine
{

// The ears of the scene. The master volume and pause belong to every listener at once, as the mixer has one.
class AudioListener final : public Behaviour
{
    ENGINE_TYPE(AudioListener, Behaviour)
public:
    AudioListener() = default;

    static float Volume();               // [0, 1]
    static void SetVolume(float volume); // clamped to [0, 1]
    static bool Pause();
    static void SetPause(bool paused); // holds every voice where it is
};

} // namespace engine
