// Easing through the authored curve table (a lookup and a Hermite evaluation per call) against the closed-form
// formula the curve was sampled from. Prints both and the ratio.
#include "bench/BenchRatios.h"
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr int CALLS = 1000; // per iteration, t spread over [0, 1]

void TableEase(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    Easer::Initialize();
    float sum = 0.0f;
    for (auto _ : state)
        for (int i = 0; i < CALLS; ++i)
            sum += Easer::Ease(EaserEase::OutElastic, 2.0f, 5.0f, static_cast<float>(i) / CALLS);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(TableEase)->Unit(benchmark::kMicrosecond);

void Formula(benchmark::State& state)
{
    float sum = 0.0f;
    for (auto _ : state)
        for (int i = 0; i < CALLS; ++i)
        {
            const float t = static_cast<float>(i) / CALLS;
            const float v = t <= 0.0f   ? 0.0f
                            : t >= 1.0f ? 1.0f
                                        : std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * 2.0f *
                                                                                std::numbers::pi_v<float> / 3.0f) +
                                              1.0f;
            sum += 3.0f * v + 2.0f;
        }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(Formula)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"easing table vs formula", "TableEase", "Formula"}});
}
