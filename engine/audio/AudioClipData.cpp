/*
 * Copies samples out of a clip as if its end were joined to its start, repeating the clip when the
 * output is longer.
 */
#include "engine/audio/AudioClipData.h"

#include "engine/assets/AudioClip.h"

#include <algorithm>

namespace engine
{

bool AudioClipData::GetData(const AudioClip& clip, std::span<float> out, int offsetFrames)
{
    const auto total = static_cast<long long>(clip.samples.size());
    if (total == 0 || clip.channels <= 0)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        return false;
    }
    // With 8 stereo samples, offset -1 gives -2, then 6: the last frame.
    long long at = (static_cast<long long>(offsetFrames) * clip.channels) % total;
    if (at < 0)
        at += total;
    for (float& value : out)
    {
        value = clip.samples[static_cast<std::size_t>(at)];
        if (++at == total)
            at = 0;
    }
    return true;
}

} // namespace engine
