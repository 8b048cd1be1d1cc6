#pragma once

#include "paint/Color32.h"
#include "paint/RegionWalk.h"

#include <cstdint>
#include <span>
#include <vector>

// The painter's eight region walks over RGBA byte buffers of one size: four flood fills that paint a connected
// region with the paint colour, and four lock-area fills that only mark one in the lock buffer (first byte of a
// pixel 1 inside, 0 outside). Fills with a visited set, and every lock-area fill that runs, replace the lock
// buffer with a fresh zeroed one first. Starts off the canvas do nothing.
class RegionFill
{
public:
    struct Target
    {
        std::span<std::uint8_t> pixels;     // the picture, always the buffer painted
        std::span<const std::uint8_t> mask; // the mask image, for the mask variants
        std::vector<std::uint8_t>& lock;
        int width = 0;
        int height = 0;
        Color32 paint;
        std::uint8_t threshold = 128; // the largest accepted difference per channel
        bool canDrawOnBlack = true;
    };

    void FloodFill(const Target& t, int x, int y);
    void FloodFillWithTreshold(const Target& t, int x, int y);
    void FloodFillMaskOnly(const Target& t, int x, int y);
    void FloodFillMaskOnlyWithThreshold(const Target& t, int x, int y);

    void LockAreaFill(const Target& t, int x, int y);
    void LockMaskFillWithThreshold(const Target& t, int x, int y);
    void LockAreaFillMaskOnly(const Target& t, int x, int y);
    void LockAreaFillWithThresholdMaskOnly(const Target& t, int x, int y);

private:
    template <typename Test>
    void MarkRegion(const Target& t, int x, int y, Test&& test, bool paint);
    template <typename Accept>
    void LockRegion(const Target& t, std::span<const std::uint8_t> decider, int x, int y, Accept&& accept);

    RegionWalk _walk;
};
