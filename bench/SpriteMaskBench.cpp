// 2,000 sprites on the software backend, 200 of them masked by 4 masks that move every frame, against the same
// frame with no masks. The masked frame's cost is printed as a ratio of the plain one's.
#include "engine/assets/Sprite.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace
{

constexpr int SPRITES = 2000;
constexpr int MASKED = 200;
constexpr int MASKS = 4;
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SIDE = 32;
constexpr int MASK_SIDE = 200;

double g_plainSeconds = 0.0; // a plain frame, measured first

std::shared_ptr<engine::Sprite> MakeSprite(int side, bool disc)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(side, side, engine::Color{0.9f, 0.5f, 0.2f, 1.0f});
    sprite->texture->filterMode = engine::FilterMode::Point;
    if (disc)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(side / 2.0f)) >= side / 2.0f)
                    sprite->texture->SetPixel(x, y, engine::Color::Clear());
    sprite->rect = {0, 0, static_cast<float>(side), static_cast<float>(side)};
    return sprite;
}

glm::vec3 World(float x, float y)
{
    return {(x - WIDTH / 2.0f) / 100.0f, (y - HEIGHT / 2.0f) / 100.0f, 0.0f};
}

struct Frame
{
    engine::Application app;
    engine::RenderSystem render{std::make_unique<engine::SoftwareBackend>()};
    std::vector<engine::Transform*> masks;

    explicit Frame(bool masked)
    {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::SortingLayers::SetNames({"Default"});
        app.AddSystem(render);
        app.CreateScene("Bench");
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MAIN_TAG);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>().orthographicSize = HEIGHT / 200.0f;
        const auto sprite = MakeSprite(SIDE, false);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(SIDE, WIDTH - SIDE);
        std::uniform_real_distribution<float> y(SIDE, HEIGHT - SIDE);
        for (int i = 0; i < SPRITES; ++i)
        {
            engine::GameObject& o = engine::GameObject::Create("Sprite");
            o.GetTransform().SetPosition(World(x(random), y(random)));
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = sprite;
            r.sortingOrder = i;
            if (masked && i % (SPRITES / MASKED) == 0)
                r.maskInteraction = i % 2 ? engine::SpriteMaskInteraction::VisibleOutsideMask
                                          : engine::SpriteMaskInteraction::VisibleInsideMask;
        }
        if (!masked)
            return;
        const auto disc = MakeSprite(MASK_SIDE, true);
        for (int i = 0; i < MASKS; ++i)
        {
            engine::GameObject& o = engine::GameObject::Create("Mask");
            o.AddComponent<engine::SpriteMask>().sprite = disc;
            masks.push_back(&o.GetTransform());
        }
        app.Frame();
    }

    ~Frame() { app.RemoveSystem(render); }

    void Step(int frame)
    {
        for (std::size_t i = 0; i < masks.size(); ++i)
        {
            const float angle = glm::radians(static_cast<float>(frame * 3 + static_cast<int>(i) * 90));
            masks[i]->SetPosition(
                World(WIDTH / 2.0f + 300.0f * std::cos(angle), HEIGHT / 2.0f + 200.0f * std::sin(angle)));
            masks[i]->SetLocalScale(glm::vec3(1.0f + 0.5f * std::sin(angle * 2.0f)));
        }
        render.Draw();
    }
};

double Run(benchmark::State& state, bool masked)
{
    Frame frame(masked);
    int n = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame.Step(n++);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return n > 0 ? elapsed.count() / n : 0.0;
}

void PlainFrame(benchmark::State& state)
{
    g_plainSeconds = Run(state, false);
}

void MaskedFrame(benchmark::State& state)
{
    const double masked = Run(state, true);
    if (g_plainSeconds > 0.0)
        state.counters["vs_plain"] = masked / g_plainSeconds;
}

BENCHMARK(PlainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(MaskedFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
