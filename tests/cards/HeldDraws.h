#pragma once

#include "engine/runtime/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// Gives the listed unit draws in turn, then the last one for ever, so draws nobody scripted cannot shift the ones
// a test means.
class HeldDraws : public engine::RandomGenerator
{
public:
    explicit HeldDraws(std::vector<double> units) : _units(std::move(units)) {}

    // Makes it the shared source.
    static void Script(std::vector<double> units)
    {
        engine::Random::Replace(std::make_unique<HeldDraws>(std::move(units)));
    }

protected:
    std::uint32_t Next() override
    {
        const double unit = _units.empty() ? 0.0 : _units[std::min(_next++, _units.size() - 1)];
        return static_cast<std::uint32_t>(std::min(std::floor(unit * 4294967296.0), 4294967295.0));
    }

private:
    std::vector<double> _units;
    std::size_t _next = 0;
};
