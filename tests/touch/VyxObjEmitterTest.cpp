/*
 * Presses a touchable box that carries the emitter and checks the copy it makes of a template:
 * where the copy starts and how fast it is pushed. MakeEmitter builds both objects,
 * VelocityAfterPress presses and waits for the push to show, and Copy finds the result in the
 * scene.
 */
#include "touch/vyx/VyxObjEmitter.h"

#include "VyxTouchFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Time.h"

#include <numbers>
#include <vector>

namespace
{
class VyxObjEmitterTest : public VyxTouchFixture
{
protected:
    // The template stands away from the origin, so a copy found at the emitter cannot have kept
    // the template's position. Gravity is off so that it adds nothing to the push.
    VyxObjEmitter& MakeEmitter()
    {
        engine::GameObject& ball = engine::GameObject::Create("ball");
        ball.GetTransform().SetPosition({-1.5f, 1.0f, 0.0f});
        engine::Rigidbody2D& body = ball.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetMass(MASS);
        VyxObjEmitter& emitter = Touchable("cannon").AddComponent<VyxObjEmitter>();
        emitter.emitObj = ball;
        emitter.emitDir = std::numbers::pi_v<float> / 2.0f;
        emitter.emitPower = 300.0f;
        return emitter;
    }
    // The template has a body too, so it is ruled out by its exact name. Null means that no copy
    // exists yet.
    engine::Rigidbody2D* Copy() const
    {
        for (engine::Rigidbody2D* body : engine::FindObjectsOfType<engine::Rigidbody2D>())
            if (body->GetGameObject().Name() != "ball")
                return body;
        return nullptr;
    }
    // The velocity one physics step of the press's force gives the copy.
    glm::vec2 VelocityAfterPress()
    {
        Press();
        engine::Rigidbody2D* copy = Copy();
        if (!copy)
            return {};
        // The force shows only after a physics step, which may not fall in the first frame, so up
        // to five frames are run.
        for (int i = 0; i < 5 && copy->Velocity() == glm::vec2(0.0f); ++i)
            app->Frame();
        return copy->Velocity();
    }
    static constexpr float MASS = 2.0f;
};
} // namespace

TEST_F(VyxObjEmitterTest, PushesTheCopyInTheSetDirectionWithTheSetForce)
{
    MakeEmitter();
    const glm::vec2 velocity = VelocityAfterPress();
    // Acceleration is 300 / 2 = 150, and one step gives 150 times the step length, straight up at
    // pi/2.
    const float expected = 300.0f / MASS * engine::Time::physicsStep();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, expected, 1e-3f);
    EXPECT_GT(Copy()->GetTransform().Position().y, 0.0f) << "starts at the emitter and rises";
    EXPECT_NEAR(Copy()->GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(VyxObjEmitterTest, RandomRangesSpreadAroundDirectionThenPower)
{
    VyxObjEmitter& emitter = MakeEmitter();
    emitter.emitDirRandom = std::numbers::pi_v<float>;
    emitter.emitPowerRandom = 100.0f;
    // Direction drawn at its top (+pi/2), then power at its bottom (-50).
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{1.0, 0.0}));
    const glm::vec2 velocity = VelocityAfterPress();
    // Direction is pi/2 + pi/2 = pi, to the left, and power is 300 - 50 = 250. Drawing power first
    // would give direction 0 and power 350, a push to the right.
    const float expected = 250.0f / MASS * engine::Time::physicsStep();
    EXPECT_NEAR(velocity.x, -expected, 1e-3f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-3f);
}

TEST_F(VyxObjEmitterTest, CopiesAppearAtTheAnchorAndMissingPartsAreHarmless)
{
    VyxObjEmitter& emitter = MakeEmitter();
    engine::GameObject& anchor = engine::GameObject::Create("anchor");
    anchor.GetTransform().SetPosition({1.0f, -1.0f, 0.0f});
    emitter.emitPos = anchor;
    // Without a push the copy is still exactly at the anchor when its position is read.
    emitter.emitPower = 0.0f;
    Tap();
    ASSERT_NE(Copy(), nullptr);
    EXPECT_NEAR(Copy()->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Copy()->GetTransform().Position().y, -1.0f, 1e-4f);

    engine::GameObject& plain = engine::GameObject::Create("plain");
    emitter.emitObj = plain;
    Tap();
    emitter.emitObj = nullptr;
    Tap();
    int plainOnes = 0;
    for (const engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
        plainOnes += t->GetGameObject().Name().starts_with("plain");
    EXPECT_EQ(plainOnes, 2) << "a template without body is still copied; no template, no copy";
}
