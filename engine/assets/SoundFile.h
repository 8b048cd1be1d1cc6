#pragma once

#include "engine/assets/AudioClip.h"

#include <string>
#include <string_view>

namespace engine
{

// Decodes WAV (PCM 8, 16, 24, 32 bit or 32-bit float) and OGG Vorbis into float samples.
class SoundFile
{
public:
    static bool DecodeWav(std::string_view bytes, AudioClip& out, std::string& error);
    static bool DecodeOgg(std::string_view bytes, AudioClip& out, std::string& error);
    // Picks the decoder by the data's signature.
    static bool Decode(std::string_view bytes, AudioClip& out, std::string& error);
    // 16-bit PCM WAV, for tools and tests.
    static std::string EncodeWav(const AudioClip& clip);
};

} // namespace engine
