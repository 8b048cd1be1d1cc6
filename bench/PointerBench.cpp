// The event system's ray casting under five fingers over 1,000 overlapping sprites with colliders, against the
// 2D world's own point query at the same five points. Prints both and the ratio.
#include "bench/BenchRatios.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

namespace
{

constexpr int SPRITES = 1000;
// Screen pixels, all inside the 1024 by 768 set by Scene.
constexpr std::array<glm::vec2, 5> FINGERS{glm::vec2{100, 100}, {300, 200}, {512, 384}, {700, 500}, {900, 650}};

// Each benchmark builds its own before its timed loop. The pointers lead to components made while
// `app` is alive, so they must not be used after it.
struct Scene
{
    engine::Application app;
    engine::EventSystem* events = nullptr;
    engine::Camera* camera = nullptr;

    Scene()
    {
        engine::Log::SetStderr(false);
        engine::Screen::SetSize(1024, 768);
        engine::GameObject& cam = engine::GameObject::Create("camera");
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<engine::Camera>();
        // Half the visible height in world units: 768 pixels over 7.68 units gives 100 pixels a
        // unit.
        camera->orthographicSize = 3.84f;
        cam.AddComponent<engine::Physics2DRaycaster>();
        events = &engine::GameObject::Create("events").AddComponent<engine::EventSystem>();
        // Large pieces scattered over the screen, so each point lies under a few dozen of them.
        for (int i = 0; i < SPRITES; ++i)
        {
            engine::GameObject& piece = engine::GameObject::Create("piece");
            // Scatters without a random generator: x runs from -5.0 to 4.9 and y from -3.8 to 3.7
            // in steps of 0.1. Piece 3 has 111 % 100 = 11 and 159 % 76 = 7, so it lies at (-3.9,
            // -3.1). The pair repeats only after 1,900 pieces, so no two of the 1,000 share a
            // position.
            piece.GetTransform().SetPosition({static_cast<float>((i * 37) % 100) / 10.0f - 5.0f,
                                              static_cast<float>((i * 53) % 76) / 10.0f - 3.8f, 0.0f});
            piece.AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 1.5f});
            piece.AddComponent<engine::SpriteRenderer>().sortingOrder = i % 17;
        }
        // Keeps the first frame's work out of the measured loops.
        app.Frame();
    }
};

void EventSystemRaycast(benchmark::State& state)
{
    Scene scene;
    std::size_t hits = 0;
    // One iteration is all five fingers, so the reported time is for five ray casts.
    for (auto _ : state)
        for (const glm::vec2 finger : FINGERS)
            hits += scene.events->RaycastAll(finger).size();
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(EventSystemRaycast)->Unit(benchmark::kMicrosecond);

void PlainPointQuery(benchmark::State& state)
{
    Scene scene;
    std::size_t hits = 0;
    for (auto _ : state)
        for (const glm::vec2 finger : FINGERS)
        {
            // The camera is at z = -10, so a depth of 10 lands on the pieces' plane, z = 0. The
            // conversion is timed too, since the event system also starts from screen points.
            const glm::vec3 world = scene.camera->ScreenToWorldPoint({finger, 10.0f});
            hits += engine::Physics2D::OverlapPointAll({world.x, world.y}).size();
        }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(PlainPointQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The last two strings must match the registered benchmark names.
    return bench::RunWithRatios(
        argc, argv, {{"event-system ray cast vs plain point query", "EventSystemRaycast", "PlainPointQuery"}});
}
