#pragma once

#include "engine/audio/CaptureDevice.h"

#include <deque>
#include <vector>

namespace engine
{

// A recording device for tests: each frame delivers the next queued block of samples.
class FakeCaptureDevice final : public CaptureDevice
{
public:
    bool Open(int sampleRate) override;
    void Close() override { open = false; }
    void Read(std::vector<float>& out) override;

    void QueueBlock(std::vector<float> samples) { _blocks.push_back(std::move(samples)); }
    std::size_t PendingBlocks() const { return _blocks.size(); }

    bool canOpen = true; // false: behaves as a missing device
    bool open = false;
    int sampleRate = 0; // what the last Open asked for

private:
    std::deque<std::vector<float>> _blocks;
};

} // namespace engine
