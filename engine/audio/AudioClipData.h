#pragma once

#include <span>

namespace engine
{

struct AudioClip;

// Reading a clip's samples as a ring, as a capture clip is written.
class AudioClipData
{
public:
    // Fills `out` with interleaved samples from frame `offsetFrames` on, wrapping around the clip's end (and,
    // for a negative offset, its start). False for an empty clip, which leaves `out` silent.
    static bool GetData(const AudioClip& clip, std::span<float> out, int offsetFrames);
};

} // namespace engine
