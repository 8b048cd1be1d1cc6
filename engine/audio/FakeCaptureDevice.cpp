/*
 * Replays queued sample blocks, one per Read while open; blocks left over survive Close and a
 * later Open.
 */
#include "engine/audio/FakeCaptureDevice.h"

namespace engine
{

bool FakeCaptureDevice::Open(int rate)
{
    sampleRate = rate;
    open = canOpen;
    return open;
}

void FakeCaptureDevice::Read(std::vector<float>& out)
{
    if (!open || _blocks.empty())
        return;
    out.insert(out.end(), _blocks.front().begin(), _blocks.front().end());
    _blocks.pop_front();
}

} // namespace engine
