// The painter's hot loops against plain references written straight from their rules: the circle stamp (row
// spans and a blend table against visiting all (2r)² cells and blending each byte in floating point) and the
// flood fill (one reused index queue and word compares against two freshly allocated queues of x and y and a
// byte-by-byte compare). Prints each pair and their ratio.
#include "paint/BrushStamp.h"
#include "paint/RegionFill.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <queue>
#include <string>
#include <vector>

namespace
{

constexpr int W = 1024;
constexpr int H = 768;
constexpr int RADIUS = 24;
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

std::vector<std::uint8_t> White()
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(W) * H * 4, 255);
}

void ReferenceDisc(std::vector<std::uint8_t>& pixels, int x, int y, int r, Color32 color, float factor)
{
    const std::uint8_t target[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4 * r * r; ++i)
    {
        const int dy = i / (2 * r) - r;
        const int dx = i % (2 * r) - r;
        if (dx * dx + dy * dy >= r * r)
            continue;
        const std::size_t at = (static_cast<std::size_t>(x + dx) + static_cast<std::size_t>(y + dy) * W) * 4;
        for (int ch = 0; ch < 4; ++ch)
            pixels[at + ch] = static_cast<std::uint8_t>(pixels[at + ch] +
                                                        (target[ch] - static_cast<float>(pixels[at + ch])) * factor);
    }
}

// A stroke's worth of stamps along a row, moving so the blend keeps changing the bytes.
void DiscOurs(benchmark::State& state)
{
    auto pixels = White();
    BlendTable table;
    for (auto _ : state)
        for (int x = RADIUS; x < W - RADIUS; x += 12)
        {
            BrushStamp::Prepare(table, RED, 0.5f);
            BrushStamp::Disc(pixels, W, H, x, H / 2, RADIUS, RED, &table, {});
        }
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(DiscOurs)->Unit(benchmark::kMicrosecond);

void DiscReference(benchmark::State& state)
{
    auto pixels = White();
    for (auto _ : state)
        for (int x = RADIUS; x < W - RADIUS; x += 12)
            ReferenceDisc(pixels, x, H / 2, RADIUS, RED, 0.5f);
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(DiscReference)->Unit(benchmark::kMicrosecond);

void ReferenceFill(std::vector<std::uint8_t>& pixels, int x, int y, Color32 paint)
{
    const std::size_t start = (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * W) * 4;
    const std::uint8_t from[4] = {pixels[start], pixels[start + 1], pixels[start + 2], pixels[start + 3]};
    const std::uint8_t to[4] = {paint.r, paint.g, paint.b, paint.a};
    if (std::memcmp(from, to, 4) == 0)
        return;
    std::queue<int> xs;
    std::queue<int> ys;
    xs.push(x);
    ys.push(y);
    const auto visit = [&](int a, int b)
    {
        std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * W) * 4;
        if (p[0] == from[0] && p[1] == from[1] && p[2] == from[2] && p[3] == from[3])
        {
            xs.push(a);
            ys.push(b);
            std::memcpy(p, to, 4);
        }
    };
    while (!xs.empty())
    {
        const int a = xs.front();
        const int b = ys.front();
        xs.pop();
        ys.pop();
        if (b - 1 >= 0)
            visit(a, b - 1);
        if (a + 1 < W)
            visit(a + 1, b);
        if (a - 1 >= 0)
            visit(a - 1, b);
        if (b + 1 < H)
            visit(a, b + 1);
    }
}

// The whole canvas, alternately red and blue, so every run fills every pixel.
void FillOurs(benchmark::State& state)
{
    auto pixels = White();
    std::vector<std::uint8_t> lock;
    RegionFill fill;
    bool red = true;
    for (auto _ : state)
    {
        fill.FloodFill({pixels, {}, lock, W, H, red ? RED : BLUE, 128, true}, W / 2, H / 2);
        red = !red;
    }
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(FillOurs)->Unit(benchmark::kMillisecond);

void FillReference(benchmark::State& state)
{
    auto pixels = White();
    bool red = true;
    for (auto _ : state)
    {
        ReferenceFill(pixels, W / 2, H / 2, red ? RED : BLUE);
        red = !red;
    }
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(FillReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    struct RatioReporter : benchmark::ConsoleReporter
    {
        std::map<std::string, double> times;
        void ReportRuns(const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs)
                times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* pair : {"Disc", "Fill"})
    {
        const double ours = reporter.times[std::string(pair) + "Ours"];
        const double reference = reporter.times[std::string(pair) + "Reference"];
        if (ours > 0 && reference > 0)
            std::printf("%s: ours / reference: %.2fx (reference %.1f times as long)\n", pair, ours / reference,
                        reference / ours);
    }
    benchmark::Shutdown();
    return 0;
}
