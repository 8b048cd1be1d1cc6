// The hyper painter's stroke step (twenty rainbow stamps of a 28 x 28 mask on an 1100 x 700 picture, straight on
// its byte buffer) against the same stamps through the texture's per-pixel colour access, as a direct port of a
// per-pixel engine API would write them. Prints both and the ratio.
#include "bench/BenchRatios.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "paint/HyperOekakiPaintManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

constexpr int MASK = 28;
constexpr int STAMPS = 20;

// Keeps x in 100..999 and y in 100..599, so a stamp reaching 14 pixels either way stays inside
// 1100 x 700. For example, i = 950 gives (150, 550). The points repeat after 4,500 stamps.
glm::vec2 StampPoint(int i)
{
    return {100.0f + static_cast<float>(i % 900), 100.0f + static_cast<float>(i % 500)};
}

void PainterStamps(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    engine::Application app;
    app.CreateScene("Bench");
    engine::GameObject& go = engine::GameObject::Create("Canvas");
    // Same proportions as the 1100 x 700 canvas of the reference below.
    go.GetTransform().SetLocalScale({11.0f, 7.0f, 1.0f});
    go.AddComponent<engine::MeshRenderer>();
    auto& painter = go.AddComponent<HyperOekakiPaintManager>();
    painter.rainbowBrush = std::make_shared<engine::Texture>(MASK, MASK, engine::Color(1, 1, 1, 0.5f));
    // The brush is in place before this first frame, and the frame runs outside the timed loop, so
    // start-up work done in it is not measured.
    app.Frame();
    painter.brushColor = {0.9f, 0.2f, 0.4f, 1.0f};
    int i = 0;
    // The index i is not reset between passes, so the stroke carries on from where the last pass
    // left it.
    for (auto _ : state)
        for (int s = 0; s < STAMPS; ++s)
            painter.Draw(StampPoint(i++));
    benchmark::DoNotOptimize(painter.pixels.data());
}
BENCHMARK(PainterStamps)->Unit(benchmark::kMicrosecond);

void TexturePixelStamps(benchmark::State& state)
{
    engine::Texture canvas(1100, 700, engine::Color(0, 0, 1, 0));
    const engine::Texture mask(MASK, MASK, engine::Color(1, 1, 1, 0.5f));
    const engine::Color colour{0.9f, 0.2f, 0.4f, 1.0f};
    int i = 0;
    for (auto _ : state)
        for (int s = 0; s < STAMPS; ++s)
        {
            const glm::vec2 p = StampPoint(i++);
            // The square starts half a mask before the point: x = 100 covers pixels 86 to 113.
            const int x0 = static_cast<int>(p.x) - MASK / 2, y0 = static_cast<int>(p.y) - MASK / 2;
            for (int by = 0; by < MASK; ++by)
                for (int bx = 0; bx < MASK; ++bx)
                {
                    const engine::Color m = mask.GetPixel(bx, by);
                    const engine::Color c = canvas.GetPixel(x0 + bx, y0 + by);
                    // Colour moves towards the brush by the mask's alpha, while alpha moves
                    // towards the mask's alpha itself. With a mask alpha of 0.5, red starting at 0
                    // becomes 0.45 and then 0.675, and alpha becomes 0.25 and then 0.375, leaving
                    // aside rounding in the texture.
                    canvas.SetPixel(x0 + bx, y0 + by,
                                    {c.r + (colour.r - c.r) * m.a, c.g + (colour.g - c.g) * m.a,
                                     c.b + (colour.b - c.b) * m.a, c.a + (m.a - c.a) * m.a});
                }
        }
    benchmark::DoNotOptimize(canvas.Pixels().data());
}
BENCHMARK(TexturePixelStamps)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(
        argc, argv, {{"hyper painter stamps vs per-pixel texture access", "PainterStamps", "TexturePixelStamps"}});
}
