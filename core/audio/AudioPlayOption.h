#pragma once

// How a single play starts. Default() and Loop() hand out a fresh record each time, so a caller may change its own.
struct AudioPlayOption
{
    bool loop = false;
    float time = 0.0f; // start position, seconds

    static AudioPlayOption Default() { return {}; }
    static AudioPlayOption Loop() { return {true, 0.0f}; }
};
