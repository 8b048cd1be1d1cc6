// 300 dynamic bodies settling in a box for 600 steps, through the runtime's 2D physics (components, transform
// sync, contact bookkeeping, the frame) and through Box2D directly with the same scene; prints the ratio.
// The reference needs Box2D itself, which is why this program includes it outside engine/physics2d.
#include "bench/BenchRatios.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Application.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace
{
// 300 balls in 15 columns make 20 rows.
constexpr int BODIES = 300;
constexpr int COLUMNS = 15;
constexpr int STEPS = 600;
// 600 steps of 0.02 s simulate 12 seconds. Both benchmarks must share the step, or the ratio
// compares different work.
constexpr float STEP = 0.02f;
constexpr float RADIUS = 0.25f;

// Centre and full size in world units; Box2D wants half sizes, so ThroughBox2D halves them.
struct Wall
{
    float x, y, w, h;
};
// The floor's top is at y = 0, and the side walls' inner faces stand at x = -6 and 6, up to y =
// 17.
constexpr Wall WALLS[] = {{0.0f, -0.5f, 12.0f, 1.0f}, {-6.5f, 8.0f, 1.0f, 18.0f}, {6.5f, 8.0f, 1.0f, 18.0f}};

// Columns run from -4.2 to 4.2. The spacing of 0.6 exceeds a ball's diameter of 0.5, so no two
// balls touch at the start.
float BodyX(int i)
{
    return -4.2f + 0.6f * static_cast<float>(i % COLUMNS);
}
// Integer division gives the row: ball 299 is in row 19, at 0.5 + 11.4 = 11.9, below the walls'
// tops.
float BodyY(int i)
{
    return 0.5f + 0.6f * static_cast<float>(i / COLUMNS);
}

void ThroughTheRuntime(benchmark::State& state)
{
    // Building the scene is timed along with the steps, here and in ThroughBox2D, so that each
    // iteration starts from the same unsettled balls.
    for (auto _ : state)
    {
        engine::ApplicationSettings settings;
        settings.frameTime = STEP;
        engine::Application app(settings);
        for (const Wall& w : WALLS)
        {
            engine::GameObject& wall = engine::GameObject::Create("wall");
            wall.GetTransform().SetPosition({w.x, w.y, 0.0f});
            wall.AddComponent<engine::BoxCollider2D>().SetSize({w.w, w.h});
        }
        engine::Rigidbody2D* last = nullptr;
        for (int i = 0; i < BODIES; ++i)
        {
            engine::GameObject& ball = engine::GameObject::Create("ball");
            ball.GetTransform().SetPosition({BodyX(i), BodyY(i), 0.0f});
            ball.AddComponent<engine::CircleCollider2D>().SetRadius(RADIUS);
            last = &ball.AddComponent<engine::Rigidbody2D>();
        }
        for (int i = 0; i < STEPS; ++i)
            app.Frame(STEP);
        benchmark::DoNotOptimize(last->Position());
    }
}

void ThroughBox2D(benchmark::State& state)
{
    for (auto _ : state)
    {
        b2World world(b2Vec2(0.0f, -9.81f));
        b2BodyDef ground;
        // A default b2BodyDef is a static body at the origin, so the walls' centres can go into
        // their shapes as offsets.
        b2Body* walls = world.CreateBody(&ground);
        for (const Wall& w : WALLS)
        {
            b2PolygonShape box;
            box.SetAsBox(w.w * 0.5f, w.h * 0.5f, b2Vec2(w.x, w.y), 0.0f);
            walls->CreateFixture(&box, 0.0f);
        }
        b2Body* last = nullptr;
        for (int i = 0; i < BODIES; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(BodyX(i), BodyY(i));
            def.angularDamping = 0.05f;
            last = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = RADIUS;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            // Mass is density times area: the area is about 0.196, so the density comes to about
            // 5.09.
            fixture.density = 1.0f / (b2_pi * RADIUS * RADIUS); // 1 kg, as the runtime's default mass
            fixture.friction = 0.4f;
            last->CreateFixture(&fixture);
        }
        // 8 velocity and 3 position iterations a step; changing them changes the reference's cost.
        for (int i = 0; i < STEPS; ++i)
            world.Step(STEP, 8, 3);
        benchmark::DoNotOptimize(last->GetPosition());
    }
}

BENCHMARK(ThroughTheRuntime)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughBox2D)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"physics vs Box2D alone", "ThroughTheRuntime", "ThroughBox2D"}});
}
