#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace engine
{

// A source of uniform draws. Integers come from [min, max) (an empty range yields min); reals from [min, max]
// with both ends reachable.
class RandomGenerator
{
public:
    explicit RandomGenerator(std::uint32_t seed = 5489u) : _engine(seed) {}
    virtual ~RandomGenerator() = default;

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    int Range(int min, int max);
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); } // [0, 1]

protected:
    // Uniform in [0, 2^32 - 1]; a scripted generator overrides this.
    virtual std::uint32_t Next() { return static_cast<std::uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
};

// Replays fixed unit draws in [0, 1] so a test can decide what a draw picks; cycles when exhausted.
class ScriptedRandom : public RandomGenerator
{
public:
    explicit ScriptedRandom(std::vector<double> unitDraws) : _draws(std::move(unitDraws)) {}

protected:
    std::uint32_t Next() override;

private:
    std::vector<double> _draws;
    std::size_t _next = 0;
};

// The shared source of the running application (see Services). Tests seed it or replace it.
class Random
{
public:
    static int Range(int min, int max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    static void Seed(std::uint32_t seed);
    static void Replace(std::unique_ptr<RandomGenerator> generator); // null restores a seeded default
    static RandomGenerator& Shared();
};

} // namespace engine
