#pragma once
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Random.h"

#include <algorithm>
#include <vector>

// A random value of an enumeration that declares its names (ENGINE_ENUM_NAMES), from a generator of its own.
class EnumCommon
{
public:
    template <engine::NamedEnum E>
    static E Random()
    {
        const auto names = EnumNames(E{});
        std::vector<std::pair<int, E>> keyed;
        for (const auto& entry : names)
            keyed.emplace_back(Generator().Range(0, 0x7fffffff), entry.value);
        // Ties keep the declared order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return keyed.front().second;
    }

    template <engine::NamedEnum E>
    static int GetLength()
    {
        return static_cast<int>(EnumNames(E{}).size());
    }

    static engine::RandomGenerator& Generator();
};
