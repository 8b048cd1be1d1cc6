// The painter's hot loops against references: the circle stamp (row spans and a blend table) against visiting all
// (2r)² cells and blending each byte in floating point; the region fill on the painter's 584 × 448 canvas, blank
// and a line drawing, against a plain breadth-first fill written from its rule and, where OpenCV is installed,
// against cv::floodFill (4-connected, the same picture and seed, the RGBA words compared as one 32-bit channel,
// which is what an exact fill compares).
#include "bench/BenchRatios.h"
#include "paint/BrushStamp.h"
#include "paint/RegionFill.h"

#include <benchmark/benchmark.h>
#ifdef ZIMBREL_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>
#include <cstring>
#include <queue>
#include <vector>

namespace
{

// The disc benchmarks use the W x H picture, the fills the smaller CANVAS_W x CANVAS_H one.
constexpr int W = 1024;
constexpr int H = 768;
constexpr int CANVAS_W = 584;
constexpr int CANVAS_H = 448;
// On the line drawing this seed lies inside the frame and above the wavy line, whose outline
// closes that band off. A fill there covers roughly 60,000 of the 261,632 pixels, while on the
// blank canvas it covers them all.
constexpr int SEED_X = 40;
constexpr int SEED_Y = 40;
constexpr int RADIUS = 24;
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

std::vector<std::uint8_t> White(int width = W, int height = H)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255);
}

// A colouring page: black outlines three pixels wide (a frame, rings, a zigzag, a wavy ground line) on white.
std::vector<std::uint8_t> LineDrawing()
{
    auto pixels = White(CANVAS_W, CANVAS_H);
    const auto ink = [&](int x, int y)
    {
        // Drops pixels off the canvas, so the shapes can be drawn without clipping them first.
        if (x < 0 || y < 0 || x >= CANVAS_W || y >= CANVAS_H)
            return;
        std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * CANVAS_W + x) * 4;
        p[0] = p[1] = p[2] = 0;
        p[3] = 255;
    };
    // Stamps a 3 x 3 square around the truncated position. Points up to a pixel apart therefore
    // overlap and leave no gap for a 4-connected fill to leak through.
    const auto dot = [&](float x, float y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                ink(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
    };
    for (int x = 10; x < CANVAS_W - 10; ++x)
    {
        dot(static_cast<float>(x), 10.0f);
        dot(static_cast<float>(x), CANVAS_H - 11.0f);
        dot(static_cast<float>(x), 120.0f + 20.0f * std::sin(x / 30.0f));
    }
    for (int y = 10; y < CANVAS_H - 10; ++y)
    {
        dot(10.0f, static_cast<float>(y));
        dot(CANVAS_W - 11.0f, static_cast<float>(y));
    }
    // On the largest ring, 2,000 points around 628 pixels lie about 0.3 pixels apart, close enough
    // for a closed outline.
    for (int i = 0; i < 2000; ++i)
    {
        const float a = static_cast<float>(i) * 6.2831853f / 2000.0f;
        for (const float r : {40.0f, 70.0f, 100.0f})
            dot(380.0f + r * std::cos(a), 280.0f + r * std::sin(a));
        dot(150.0f + 60.0f * std::cos(a), 300.0f + 90.0f * std::sin(a));
    }
    // A zigzag between rows 180 and 210 that turns every 30 columns: x = 210 gives 180 and x = 240
    // gives 210.
    for (int x = 200; x < 560; ++x)
        dot(static_cast<float>(x), 180.0f + static_cast<float>(std::abs((x % 60) - 30)));
    return pixels;
}

// Walks the whole 2r x 2r square by one index and skips the cells outside the circle. It makes no
// bounds check and assumes rows of W pixels, so callers must keep the disc inside the picture.
void ReferenceDisc(std::vector<std::uint8_t>& pixels, int x, int y, int r, Color32 color, float factor)
{
    const std::uint8_t target[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4 * r * r; ++i)
    {
        // With r = 24 there are 2,304 cells and both offsets run from -24 to 23. Index 0 is the
        // corner (-24, -24).
        const int dy = i / (2 * r) - r;
        const int dx = i % (2 * r) - r;
        // The edge is excluded: at r = 24 the cell (-24, 0) has a squared distance of 576 and is
        // skipped, while (-23, 0) is painted.
        if (dx * dx + dy * dy >= r * r)
            continue;
        const std::size_t at = (static_cast<std::size_t>(x + dx) + static_cast<std::size_t>(y + dy) * W) * 4;
        // Alpha is blended like the colours, and the cast cuts off the fraction: at factor 0.5 a
        // byte of 255 heading for 0 becomes 127, then 63.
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
            // Called before each stamp inside the timed loop, so its cost counts in our figure.
            // The table itself lives outside the loop and is kept from stamp to stamp.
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

void ReferenceFill(std::vector<std::uint8_t>& pixels, int width, int height, int x, int y, Color32 paint)
{
    const std::size_t start = (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width) * 4;
    // A copy, because the start pixel is overwritten during the fill and neighbours must still be
    // compared with its old colour.
    const std::uint8_t from[4] = {pixels[start], pixels[start + 1], pixels[start + 2], pixels[start + 3]};
    const std::uint8_t to[4] = {paint.r, paint.g, paint.b, paint.a};
    // Needed for the fill to end: painting is also what marks a pixel as visited, so with equal
    // colours painted pixels would go on matching and being queued.
    if (std::memcmp(from, to, 4) == 0)
        return;
    // The two queues are pushed and popped together, so their fronts are the coordinates of one
    // pixel.
    std::queue<int> xs;
    std::queue<int> ys;
    xs.push(x);
    ys.push(y);
    // Paints a pixel as it is queued, not when it is taken out, so neighbours reaching it later do
    // not queue it again. The start is queued unpainted and gets its colour when a neighbour's
    // visit comes back to it.
    const auto visit = [&](int a, int b)
    {
        std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * width) * 4;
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
        // Without the column checks a step past the right edge would land on the first pixel of
        // the next row.
        if (a + 1 < width)
            visit(a + 1, b);
        if (a - 1 >= 0)
            visit(a - 1, b);
        if (b + 1 < height)
            visit(a, b + 1);
    }
}

std::vector<std::uint8_t> Picture(const benchmark::State& state)
{
    return state.range(0) == 0 ? White(CANVAS_W, CANVAS_H) : LineDrawing();
}

// Each pass paints the region the other colour, so every run fills all of it.
template <typename Fill>
void AlternateFills(benchmark::State& state, Fill&& fill)
{
    // The first pass paints red over the original white; later passes swap red and blue. Repeating
    // one colour would leave the reference fill nothing to do after the first pass.
    bool red = true;
    for (auto _ : state)
    {
        fill(red ? RED : BLUE);
        red = !red;
    }
}

// Argument 0: the blank canvas, 1: the line drawing.
void FillOurs(benchmark::State& state)
{
    auto pixels = Picture(state);
    std::vector<std::uint8_t> lock;
    // One fill object and one picture serve all the passes, so creating them is not timed.
    RegionFill fill;
    AlternateFills(state,
                   [&](Color32 c) {
                       fill.FloodFill({pixels, {}, lock, CANVAS_W, CANVAS_H, c, 128, true}, SEED_X, SEED_Y);
                   });
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(FillOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The tolerance fill shares the walk and also keeps a visited set.
void ThresholdFillOurs(benchmark::State& state)
{
    auto pixels = Picture(state);
    std::vector<std::uint8_t> lock;
    RegionFill fill;
    AlternateFills(state,
                   [&](Color32 c) {
                       fill.FloodFillWithTreshold({pixels, {}, lock, CANVAS_W, CANVAS_H, c, 128, true}, SEED_X, SEED_Y);
                   });
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(ThresholdFillOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FillReference(benchmark::State& state)
{
    auto pixels = Picture(state);
    AlternateFills(state, [&](Color32 c) { ReferenceFill(pixels, CANVAS_W, CANVAS_H, SEED_X, SEED_Y, c); });
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(FillReference)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#ifdef ZIMBREL_HAVE_OPENCV
void FillOpenCv(benchmark::State& state)
{
    auto pixels = Picture(state);
    // Wraps the pixel vector without copying it, so the vector must outlive the matrix and must
    // not reallocate. One 32-bit element spans the four bytes of a pixel.
    cv::Mat image(CANVAS_H, CANVAS_W, CV_32SC1, pixels.data());
    AlternateFills(state,
                   [&](Color32 c)
                   {
                       const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
                       std::int32_t word = 0;
                       // Copying the bytes gives the number a pixel of this colour has when read
                       // from memory, on either byte order. The word may be negative: red is
                       // -16776961 on a little-endian machine. The scalar stores doubles, which
                       // hold 32-bit integers exactly.
                       std::memcpy(&word, bytes, 4);
                       // The two empty scalars set the allowed differences to zero, which makes
                       // the fill exact; the last argument picks 4 neighbours.
                       cv::floodFill(image, cv::Point(SEED_X, SEED_Y), cv::Scalar(word), nullptr, cv::Scalar(),
                                     cv::Scalar(), 4);
                   });
    benchmark::DoNotOptimize(pixels.data());
}
BENCHMARK(FillOpenCv)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

int main(int argc, char** argv)
{
    // The /0 and /1 endings come from the registered arguments. In a build without OpenCV the four
    // ratios against FillOpenCv print as n/a and the program still returns 0. The last two compare
    // our tolerance fill with an exact one, so the two sides do not do the same work.
    return bench::RunWithRatios(
        argc, argv,
        {{"disc stamp", "DiscOurs", "DiscReference"},
         {"fill blank 584x448 vs plain breadth-first", "FillOurs/0", "FillReference/0"},
         {"fill line drawing vs plain breadth-first", "FillOurs/1", "FillReference/1"},
         {"fill blank 584x448 vs cv::floodFill", "FillOurs/0", "FillOpenCv/0"},
         {"fill line drawing vs cv::floodFill", "FillOurs/1", "FillOpenCv/1"},
         {"tolerance fill blank vs cv::floodFill exact", "ThresholdFillOurs/0", "FillOpenCv/0"},
         {"tolerance fill line drawing vs cv::floodFill exact", "ThresholdFillOurs/1", "FillOpenCv/1"}});
}
