// Loading and activating a scene file of 1,000 objects with 3 components each, against building and activating
// the same scene in code. Prints both times and their ratio; the file path should stay under 20 ms.
#include "bench/BenchRatios.h"
#include "engine/assets/SceneFile.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace
{

constexpr int OBJECTS = 1000;

// The field names given in Describe are the keys that SceneText writes under "fields", so both
// must be renamed together. The same holds for the two classes below.
class BenchMover : public engine::Behaviour
{
    ENGINE_TYPE(BenchMover, engine::Behaviour)
public:
    float speed = 1.0f;
    glm::vec2 direction{1.0f, 0.0f};
    bool bounce = false;

protected:
    // Gives both paths the same work at activation: (1, 1) becomes about (0.707, 0.707). The
    // direction must not be zero, since a zero vector has no unit length form.
    void Awake() override { direction = glm::normalize(direction); }
};
ENGINE_DEFINE_TYPE(BenchMover)
void BenchMover::Describe(engine::TypeBuilder<BenchMover>& type)
{
    type.Field("speed", &BenchMover::speed)
        .Field("direction", &BenchMover::direction)
        .Field("bounce", &BenchMover::bounce);
}

class BenchTint : public engine::Behaviour
{
    ENGINE_TYPE(BenchTint, engine::Behaviour)
public:
    engine::Color color = engine::Color::White();
    int order = 0;
};
ENGINE_DEFINE_TYPE(BenchTint)
void BenchTint::Describe(engine::TypeBuilder<BenchTint>& type)
{
    type.Field("color", &BenchTint::color).Field("order", &BenchTint::order);
}

class BenchLink : public engine::Behaviour
{
    ENGINE_TYPE(BenchLink, engine::Behaviour)
public:
    // Points to another object of the scene, so loading has to resolve references as well as plain
    // values.
    engine::Ref<engine::GameObject> target;
    std::string label;
};
ENGINE_DEFINE_TYPE(BenchLink)
void BenchLink::Describe(engine::TypeBuilder<BenchLink>& type)
{
    type.Field("target", &BenchLink::target).Field("label", &BenchLink::label);
}

// The file refers to objects by these names, so each index must give a different one.
std::string Name(int i)
{
    return "Object" + std::to_string(i);
}

// Writes the scene that BuildInCode makes, and the two must be kept alike. Object 85 is at column
// 5, row 2, turned by 85 degrees. Each object links to the next and the last to Object0, so nearly
// every link points to an object that comes later in the text.
std::string SceneText()
{
    nlohmann::json objects = nlohmann::json::array();
    // In nlohmann's braces, a list whose elements are all pairs starting with a string becomes an
    // object; other lists become arrays. Mind this when changing the nesting.
    for (int i = 0; i < OBJECTS; ++i)
        objects.push_back(
            {{"name", Name(i)},
             {"transform", {{"position", {i % 40, i / 40}}, {"rotation", i % 360}}},
             {"components",
              {{{"class", "BenchMover"}, {"fields", {{"speed", 1.5}, {"direction", {1, 1}}, {"bounce", true}}}},
               {{"class", "BenchTint"}, {"fields", {{"color", "#ff8800"}, {"order", i}}}},
               {{"class", "BenchLink"},
                {"fields", {{"target", {{"ref", Name((i + 1) % OBJECTS)}}}, {"label", "item"}}}}}}});
    return nlohmann::json{{"objects", objects}}.dump();
}

// Works in two passes: the first makes the objects, the second sets the links, because an object's
// target is made after it.
std::unique_ptr<engine::Scene> BuildInCode()
{
    auto scene = std::make_unique<engine::Scene>("Bench");
    std::vector<engine::GameObject*> made;
    made.reserve(OBJECTS);
    for (int i = 0; i < OBJECTS; ++i)
    {
        engine::GameObject& object = scene->CreateObject(Name(i));
        object.GetTransform().SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f});
        object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(i % 360)});
        auto& mover = object.AddComponent<BenchMover>();
        mover.speed = 1.5f;
        mover.direction = {1.0f, 1.0f};
        mover.bounce = true;
        auto& tint = object.AddComponent<BenchTint>();
        // The same orange as "#ff8800" in the file: 0x88 / 255 is about 0.53.
        tint.color = engine::Color(1.0f, 0.53f, 0.0f, 1.0f);
        tint.order = i;
        object.AddComponent<BenchLink>().label = "item";
        made.push_back(&object);
    }
    // The remainder closes the ring: object 999 links to object 0.
    for (int i = 0; i < OBJECTS; ++i)
        made[static_cast<std::size_t>(i)]->GetComponent<BenchLink>()->target.Reset(made[(i + 1) % OBJECTS]);
    return scene;
}

// Loading the file and activating it; unloading is not part of the measure.
void SceneFile(benchmark::State& state)
{
    // Made once, outside the loop, so writing the JSON is not measured.
    const std::string text = SceneText();
    engine::Application app;
    for (auto _ : state)
    {
        // The span covers making the scene, parsing the text and activating the result.
        const auto start = std::chrono::steady_clock::now();
        auto scene = std::make_unique<engine::Scene>("Bench");
        std::string error;
        if (!engine::SceneFile::Parse(text, "bench.json", *scene, error))
            state.SkipWithError(error.c_str());
        app.ActivateScene(std::move(scene));
        const auto loaded = std::chrono::steady_clock::now();
        // Puts another scene in place after the clock has been read, so the next iteration starts
        // from the same state.
        app.CreateScene("Empty");
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
    }
}
// Without UseManualTime the times given to SetIterationTime would not be the ones reported.
BENCHMARK(SceneFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void SceneInCode(benchmark::State& state)
{
    engine::Application app;
    for (auto _ : state)
    {
        // Starts before BuildInCode, so that construction is counted here as parsing is in
        // SceneFile.
        const auto start = std::chrono::steady_clock::now();
        app.ActivateScene(BuildInCode());
        const auto built = std::chrono::steady_clock::now();
        app.CreateScene("Empty");
        state.SetIterationTime(std::chrono::duration<double>(built - start).count());
    }
}
BENCHMARK(SceneInCode)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"scene file vs the same scene in code", "SceneFile", "SceneInCode"}});
}
