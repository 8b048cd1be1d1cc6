#pragma once

#include <string_view>

// Compares dotted version strings up to a part.
class VersionStringComparer
{
public:
    enum class Level
    {
        Major = 0,
        Minor = 1,
        MinorMinor = 2
    };

    // True when parts 0 to `level` are equal; false when either is empty or has too few parts.
    static bool Equals(std::string_view versionA, std::string_view versionB, Level level);
};
