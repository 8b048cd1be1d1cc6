#pragma once

#include <cstddef>

// One frame of a run that steps through `count` items, one each time more than `interval` seconds have passed:
// the index of the item due now, or -1. The run stops after its last item.
inline int AshiatoSequenceTick(float deltaTime, float interval, std::size_t count, float& elapsedTime, int& curIndex,
                               bool& isPlaying)
{
    if (!isPlaying)
        return -1;
    elapsedTime += deltaTime;
    if (elapsedTime <= interval)
        return -1;
    const int due = curIndex;
    elapsedTime = 0.0f;
    ++curIndex;
    if (curIndex < 0 || static_cast<std::size_t>(curIndex) >= count)
        isPlaying = false;
    return due >= 0 && static_cast<std::size_t>(due) < count ? due : -1;
}
