#pragma once

#include <string>
#include <vector>

namespace engine
{

// Decoded or synthesised sound: interleaved float samples in [-1, 1].
struct AudioClip
{
    std::string name; // the resource's base name
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.0f; }
};

} // namespace engine
