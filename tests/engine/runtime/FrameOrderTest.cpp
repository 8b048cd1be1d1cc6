#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_order;

class FrameProbe : public engine::Behaviour
{
    ENGINE_TYPE(FrameProbe, engine::Behaviour)
public:
    void Start() override
    {
        StartRoutine(EveryFrame());
        StartRoutine(EveryFrameEnd());
    }
    void FixedUpdate() override { g_order.push_back("physics"); }
    void Update() override { g_order.push_back("update"); }
    void LateUpdate() override { g_order.push_back("late"); }

private:
    engine::Routine EveryFrame()
    {
        for (;;)
        {
            co_await engine::NextFrame{};
            g_order.push_back("routine");
        }
    }
    engine::Routine EveryFrameEnd()
    {
        for (;;)
        {
            co_await engine::WaitEndOfFrame{};
            g_order.push_back("end");
        }
    }
};
ENGINE_DEFINE_TYPE(FrameProbe)
void FrameProbe::Describe(engine::TypeBuilder<FrameProbe>&) {}

struct DrawProbe : engine::FrameSystem
{
    void PhysicsStep() override { g_order.push_back("simulate"); }
    void Input() override { g_order.push_back("input"); }
    void Animate() override { g_order.push_back("animate"); }
    void Draw() override { g_order.push_back("draw"); }
};

} // namespace

TEST(Frame, StepsRunInTheirFixedOrder)
{
    engine::Application app;
    DrawProbe systems;
    app.AddSystem(systems);
    engine::GameObject::Create("probe").AddComponent<FrameProbe>();
    app.Frame(0.02f); // first frame: Start, then the routines begin waiting
    g_order.clear();
    app.Frame(0.02f);
    const std::vector<std::string> expected{"physics", "simulate", "input", "update", "routine",
                                            "animate", "late",     "draw",  "end"};
    EXPECT_EQ(g_order, expected);
}

TEST(Frame, PhysicsStepsFollowAccumulatedTime)
{
    struct Case
    {
        float frame;
        int frames;
        int steps;
    };
    const Case cases[] = {{0.02f, 10, 10}, {0.01f, 10, 5}, {0.05f, 4, 10}, {1.0f / 60.0f, 60, 50}};
    for (const Case& c : cases)
    {
        engine::Application app;
        engine::GameObject::Create("probe").AddComponent<FrameProbe>();
        app.Frame(0.0f);
        g_order.clear();
        for (int i = 0; i < c.frames; ++i)
            app.Frame(c.frame);
        EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "physics"), c.steps) << "frame time " << c.frame;
    }
}

TEST(Frame, ASceneStepsItsPhysicsOnTheSameFramesHoweverLongTheOneBeforeRan)
{
    std::vector<std::vector<int>> patterns;
    for (int before = 0; before < 6; ++before)
    {
        engine::Application app;
        app.RunFrames(before);
        app.CreateScene("Next");
        engine::GameObject::Create("probe").AddComponent<FrameProbe>();
        app.Frame(1.0f / 60.0f);
        std::vector<int> steps;
        for (int i = 0; i < 6; ++i)
        {
            g_order.clear();
            app.Frame(1.0f / 60.0f);
            steps.push_back(static_cast<int>(std::count(g_order.begin(), g_order.end(), "physics")));
        }
        patterns.push_back(steps);
    }
    for (const auto& steps : patterns)
        EXPECT_EQ(steps, patterns.front());
}

TEST(Frame, TimeScaleScalesGameTimeButNotUnscaled)
{
    engine::Application app;
    engine::Time::SetTimeScale(0.5f);
    app.RunFrames(60);
    EXPECT_NEAR(engine::Time::time(), 0.5, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-4);
    EXPECT_NEAR(engine::Time::deltaTime(), 0.5f / 60.0f, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 60);
}
