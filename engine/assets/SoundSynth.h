#pragma once

#include "engine/assets/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine
{

// Renders a sound definition into samples: tones (pitch, duration, waveform, envelope, optional glide), chords,
// sequences of notes and noise bursts, each placed at its start time and mixed. docs/scene-format.md gives the
// format. The result never exceeds full scale: a mix that would is scaled down as a whole.
class SoundSynth
{
public:
    static constexpr float MAX_SECONDS = 30.0f;

    static bool Render(const nlohmann::json& definition, AudioClip& out, std::string& error);
    // "A4" = 440 Hz, "C#5", "Bb3", or a number of hertz. False for anything else.
    static bool ParsePitch(const nlohmann::json& pitch, float& hertz);
};

} // namespace engine
