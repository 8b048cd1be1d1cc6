#include "engine/runtime/Random.h"

#include "engine/runtime/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{

constexpr double U32_MAX = static_cast<double>(std::numeric_limits<std::uint32_t>::max());

struct SharedGenerator
{
    std::unique_ptr<RandomGenerator> generator = std::make_unique<RandomGenerator>();
};

std::unique_ptr<RandomGenerator>& SharedSlot()
{
    return Services::Current().Get<SharedGenerator>().generator;
}

} // namespace

int RandomGenerator::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Scale in 64 bits: the span of two ints can exceed int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float RandomGenerator::Range(float min, float max)
{
    const double unit = static_cast<double>(Next()) / U32_MAX;
    const float value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    // Rounding to float must not step outside the range.
    return min <= max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

std::uint32_t ScriptedRandom::Next()
{
    if (_draws.empty())
        return 0;
    const double unit = std::clamp(_draws[_next++ % _draws.size()], 0.0, 1.0);
    // Scaled by 2^32 so that a draw of k/n picks bucket k of n exactly; 1.0 maps to the top draw.
    return static_cast<std::uint32_t>(std::min(std::floor(unit * 4294967296.0), U32_MAX));
}

void Random::Seed(std::uint32_t seed)
{
    Shared().Seed(seed);
}

void Random::Replace(std::unique_ptr<RandomGenerator> generator)
{
    SharedSlot() = generator ? std::move(generator) : std::make_unique<RandomGenerator>();
}

RandomGenerator& Random::Shared()
{
    return *SharedSlot();
}

} // namespace engine
