/*
 * Checks that emitters copy a template object, place the copy and push it with a force whose
 * direction and power may vary at random. Random draws are replaced by a fixed script, which makes
 * each spread exact and also pins down the order in which the draws are made. The push is measured
 * as the copy's velocity after one frame: force / mass * step. The last test covers missing
 * templates and a template without a body.
 */
#include "touch/emit/ObjectEmitter.h"

#include "TouchSceneFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/emit/ObjectsAreaEmitter.h"

#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float MASS = 2.0f;

class ObjectEmitterTest : public TouchSceneFixture
{
protected:
    void TearDown() override
    {
        // Takes the scripted draws out again, so that they do not carry over into the next test.
        engine::Random::Replace(nullptr);
        TouchSceneFixture::TearDown();
    }
    static std::shared_ptr<engine::GameObject> Egg(const char* name = "egg")
    {
        auto egg = std::make_shared<engine::GameObject>(name);
        auto& body = egg->AddComponent<engine::Rigidbody2D>();
        // Without gravity the copy's velocity comes from the emitter's force alone.
        body.SetGravityScale(0.0f);
        body.SetMass(MASS);
        return egg;
    }
    // Draws are given in the range 0 to 1 and are used up in order, one for each random choice the
    // emitter makes.
    static void Script(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    // The speed one physics step of the emitter's force gives the copy.
    glm::vec2 SpeedAfterOneStep(engine::GameObject& copy)
    {
        app->Frame();
        return copy.GetComponent<engine::Rigidbody2D>()->Velocity();
    }
};
} // namespace

TEST_F(ObjectEmitterTest, PushesTheCopyFromTheAnchorByDirectionThenPower)
{
    engine::GameObject& hen = engine::GameObject::Create("hen");
    hen.GetTransform().SetPosition({0.5f, 0.25f, 0.0f});
    auto& emitter = hen.AddComponent<ObjectEmitter>();
    emitter.emitObj = Egg();
    // Angles are in radians from the x axis, so pi/2 points straight up.
    emitter.emitDir = PI / 2.0f;
    emitter.emitPower = 300.0f;

    engine::GameObject* straight = emitter.Emit();
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->Name(), "egg(Clone)");
    // No emitPos is set yet, so the copy appears at the emitter's own object.
    EXPECT_EQ(straight->GetTransform().Position(), glm::vec3(0.5f, 0.25f, 0.0f));
    const glm::vec2 up = SpeedAfterOneStep(*straight);
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);
    // 300 / 2 = 150 units per second squared, times one step. An impulse would give 150 outright.
    EXPECT_NEAR(up.y, 300.0f / MASS * STEP, 1e-3f) << "a force over one step, not an impulse";

    engine::GameObject& nest = engine::GameObject::Create("nest");
    nest.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    emitter.emitPos = nest.GetTransform();
    // A spread is the full width around the base value: a draw d adds (d - 0.5) * spread. Draw 1.0
    // turns pi/2 into pi, pointing left; draw 0.0 makes the power 300 - 50 = 250.
    emitter.emitDirRandom = PI;
    emitter.emitPowerRandom = 100.0f;
    Script({1.0, 0.0}); // direction at its top (+pi/2), then power at its bottom (-50)
    engine::GameObject* spread = emitter.Emit();
    EXPECT_EQ(spread->GetTransform().Position(), glm::vec3(-1.0f, 0.0f, 0.0f));
    const glm::vec2 left = SpeedAfterOneStep(*spread);
    EXPECT_NEAR(left.x, -250.0f / MASS * STEP, 1e-3f);
    EXPECT_NEAR(left.y, 0.0f, 1e-3f);
}

TEST_F(ObjectEmitterTest, AreaEmitterDrawsTemplateThenPlaceThenDirectionThenPower)
{
    auto& emitter = engine::GameObject::Create("cloud").AddComponent<ObjectsAreaEmitter>();
    emitter.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    emitter.emitObjs = {Egg("bean"), Egg("leaf")};
    // Full width and height, centred on the emitter: draws 0.0 and 1.0 give dx = -0.5 * 2 = -1 and
    // dy = 0.5 * 1 = 0.5, so from (1, 1) the copy lands on (0, 1.5).
    emitter.emitArea = {2.0f, 1.0f};
    emitter.emitDir = 0.0f;
    emitter.emitDirRandom = PI;
    emitter.emitPower = 100.0f;
    emitter.emitPowerRandom = 100.0f;
    // Template 1 of 2, dx at -1, dy at +0.5, direction -pi/2, power +50.
    Script({0.5, 0.0, 1.0, 0.0, 1.0});
    engine::GameObject* copy = emitter.Emit();
    ASSERT_NE(copy, nullptr);
    // Draw 0.5 times two templates is 1, the second entry.
    EXPECT_EQ(copy->Name(), "leaf(Clone)");
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(0.0f, 1.5f, 0.0f));
    const glm::vec2 down = SpeedAfterOneStep(*copy);
    EXPECT_NEAR(down.x, 0.0f, 1e-3f);
    // Direction 0 - pi/2 points down and the power is 100 + 50 = 150. Draws taken in another order
    // would miss the name, the place or this speed.
    EXPECT_NEAR(down.y, -150.0f / MASS * STEP, 1e-3f);
}

TEST_F(ObjectEmitterTest, MissingTemplatesLogAndGiveNoCopy)
{
    engine::GameObject& hen = engine::GameObject::Create("hen");
    auto& emitter = hen.AddComponent<ObjectEmitter>();
    auto& area = hen.AddComponent<ObjectsAreaEmitter>();
    engine::CaptureLog log;
    EXPECT_EQ(emitter.Emit(), nullptr);
    EXPECT_EQ(area.Emit(), nullptr);
    area.emitObjs = {nullptr, Egg()};
    // Draw 0.0 picks the null entry for certain. The emitter reports it and does not go on to the
    // usable egg in the next slot.
    Script({0.0});
    EXPECT_EQ(area.Emit(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ObjectEmitter: hen has no emitObj"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ObjectsAreaEmitter: hen has no emitObjs"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ObjectsAreaEmitter: hen has no template at emitObjs[0]"));
    // One warning for each of the three failed calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);

    // A template without a body is copied all the same, unpushed; the emitter still works.
    emitter.emitObj = std::make_shared<engine::GameObject>("stone");
    engine::GameObject* stone = emitter.Emit();
    ASSERT_NE(stone, nullptr);
    // Two frames give a push time to show, if there were one.
    Frames(2);
    EXPECT_EQ(stone->GetTransform().Position(), glm::vec3(0.0f));
}
