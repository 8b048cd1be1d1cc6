// 2,000 sprites of one texture: our whole drawing step (culling, sorting, geometry, the software backend) against
// a plain loop of SDL_RenderGeometry calls over the same quads on the same kind of surface. At 20,000 the
// visibility bookkeeping, which compares this frame's visible set with the last, must stay linear.
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace
{

constexpr int SPRITES = 2000;
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SIDE = 32;

struct Quad
{
    float x;
    float y;
    int order;
};

std::vector<Quad> Quads(int count = SPRITES)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, WIDTH - SIDE);
    std::uniform_real_distribution<float> y(0.0f, HEIGHT - SIDE);
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i)
        quads.push_back({x(random), y(random), i});
    return quads;
}

std::shared_ptr<engine::Texture> SpriteTexture()
{
    auto texture = std::make_shared<engine::Texture>(SIDE, SIDE, engine::Color{0.9f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < SIDE; ++i)
        texture->SetPixel(i, i, engine::Color{0.1f, 0.2f, 0.9f, 0.5f});
    texture->filterMode = engine::FilterMode::Point;
    return texture;
}

void OurDrawing(benchmark::State& state)
{
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::SortingLayers::SetNames({"Default"});
    engine::Application app;
    engine::RenderSystem render(std::make_unique<engine::SoftwareBackend>());
    app.AddSystem(render);
    app.CreateScene("Bench");
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::MAIN_TAG);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().orthographicSize = HEIGHT / 200.0f;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = SpriteTexture();
    sprite->rect = {0, 0, SIDE, SIDE};
    sprite->pivot = {0, 0};
    for (const Quad& q : Quads(static_cast<int>(state.range(0))))
    {
        engine::GameObject& o = engine::GameObject::Create("Sprite");
        o.GetTransform().SetPosition({(q.x - WIDTH / 2.0f) / 100.0f, (q.y - HEIGHT / 2.0f) / 100.0f, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = q.order;
    }
    app.Frame();
    for (auto _ : state)
        render.Draw();
    app.RemoveSystem(render);
}

void PlainGeometryLoop(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const auto pixels = SpriteTexture();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);
    SDL_UpdateTexture(texture, nullptr, pixels->Pixels().data(), SIDE * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const auto quads = Quads();
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Quad& q : quads)
        {
            const float top = HEIGHT - q.y;
            const SDL_Vertex v[4] = {{{q.x, top}, {255, 255, 255, 255}, {0, 0}},
                                     {{q.x + SIDE, top}, {255, 255, 255, 255}, {1, 0}},
                                     {{q.x + SIDE, top - SIDE}, {255, 255, 255, 255}, {1, 1}},
                                     {{q.x, top - SIDE}, {255, 255, 255, 255}, {0, 1}}};
            SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        }
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK(OurDrawing)->Arg(SPRITES)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainGeometryLoop)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the mean stands for the benchmark.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("OurDrawing");
    const auto plain = reporter.times.find("PlainGeometryLoop");
    if (ours != reporter.times.end() && plain != reporter.times.end() && plain->second > 0.0)
        std::printf(
            "2000 sprites: ours %.3f ms, plain SDL_RenderGeometry loop %.3f ms, ratio %.2f (aim: at most 1.30)\n",
            ours->second, plain->second, ours->second / plain->second);
    return 0;
}
