// A headless frame of 2,000 objects with one per-frame component each and 500 live routines, against a plain
// loop that makes the same calls. Prints both and the ratio.
#include "bench/BenchRatios.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

constexpr int OBJECTS = 2000;
constexpr int ROUTINES = 500;

// Outside an anonymous namespace and not inlined, so the plain loop makes real virtual calls as the frame does.
class Spinner : public engine::Behaviour
{
    ENGINE_TYPE(Spinner, engine::Behaviour)
public:
    float angle = 0.0f;
    [[gnu::noinline]] void FixedUpdate() override { angle += 0.25f; }
    [[gnu::noinline]] void Update() override { angle += 1.5f; }
    [[gnu::noinline]] void LateUpdate() override { angle -= 0.5f; }
    engine::Routine Spin()
    {
        for (;;)
        {
            co_await engine::NextFrame{};
            angle += 0.5f;
        }
    }
};
ENGINE_DEFINE_TYPE(Spinner)
void Spinner::Describe(engine::TypeBuilder<Spinner>&) {}

namespace
{

void EngineFrame(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    engine::Application app;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < OBJECTS; ++i)
        spinners.push_back(&engine::GameObject::Create("spinner").AddComponent<Spinner>());
    for (int i = 0; i < ROUTINES; ++i)
        spinners[static_cast<std::size_t>(i)]->StartRoutine(spinners[static_cast<std::size_t>(i)]->Spin());
    app.Frame();
    for (auto _ : state)
        app.Frame();
    benchmark::DoNotOptimize(spinners.front()->angle);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

// The same calls without the runtime: each component's physics-step, per-frame and late callbacks as often as the
// frame makes them (0.02 s steps in 1/60 s frames), and one resumption of each routine.
void PlainLoop(benchmark::State& state)
{
    engine::Application app; // routines need an owner in a running application
    std::vector<Spinner*> spinners;
    for (int i = 0; i < OBJECTS; ++i)
        spinners.push_back(&engine::GameObject::Create("spinner").AddComponent<Spinner>());
    std::vector<engine::Routine::Handle> handles;
    for (int i = 0; i < ROUTINES; ++i)
    {
        engine::Routine r = spinners[static_cast<std::size_t>(i)]->Spin();
        handles.push_back(r.Release());
        handles.back().resume();
    }
    double accumulator = 0.0;
    for (auto _ : state)
    {
        accumulator += 1.0 / 60.0;
        for (; accumulator >= 0.02; accumulator -= 0.02)
            for (Spinner* s : spinners)
                s->FixedUpdate();
        for (Spinner* s : spinners)
            s->Update();
        for (auto h : handles)
            h.resume();
        for (Spinner* s : spinners)
            s->LateUpdate();
    }
    for (auto h : handles)
        h.destroy();
    benchmark::DoNotOptimize(spinners.front()->angle);
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"frame vs plain loop", "EngineFrame", "PlainLoop"}});
}
