/*
 * Presses a box and works out the push it got from the velocity of its body, once for a fixed
 * force and once for a force of random direction. Scripted draws make the random directions known
 * in advance.
 */
#include "touch/vyx/VyxAddForce.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace
{
class VyxAddForceTest : public TouchSceneFixture
{
protected:
    void TearDown() override
    {
        engine::Random::Replace(nullptr);
        TouchSceneFixture::TearDown();
    }

    // The force of one press, read back from the velocity one physics step of it gives a body of mass 1.
    glm::vec2 ForceOfPress(engine::GameObject& box)
    {
        auto* body = box.GetComponent<engine::Rigidbody2D>();
        // Each press starts from rest, or the push of the one before would be counted in.
        body->SetVelocity({0.0f, 0.0f});
        Touch(engine::TouchAction::Down, {0.0f, 0.0f});
        Touch(engine::TouchAction::Up, {0.0f, 0.0f});
        // The velocity gained is force * STEP / mass, so with mass 1 and no gravity dividing by
        // STEP gives the force back: 30 shows up as 0.46875.
        return body->Velocity() / STEP;
    }
};
} // namespace

TEST_F(VyxAddForceTest, PushesWithTheSetForce)
{
    engine::GameObject& box = Box({0.0f, 0.0f});
    box.AddComponent<VyxAddForce>().forceVec = {30.0f, -20.0f};
    box.SetActive(true);
    const glm::vec2 force = ForceOfPress(box);
    EXPECT_NEAR(force.x, 30.0f, 1e-2f);
    EXPECT_NEAR(force.y, -20.0f, 1e-2f);
}

TEST_F(VyxAddForceTest, ARandomForceLiesOnTheCircleAtTheDrawnAngle)
{
    engine::GameObject& box = Box({0.0f, 0.0f});
    VyxAddForce& push = box.AddComponent<VyxAddForce>();
    push.isRandom = true;
    push.forceVec = {100.0f, 100.0f};
    box.SetActive(true);
    // Unit draws of the angle in [0, 360] degrees: 0, 45, 90 and 270 degrees, measured from straight up.
    const std::vector<double> draws{0.0, 0.125, 0.25, 0.75};
    // One draw is used per press, in the order of the loop below.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws));
    for (const double draw : draws)
    {
        const glm::vec2 force = ForceOfPress(box);
        const double angle = draw * 2.0 * 3.14159265358979;
        EXPECT_NEAR(std::hypot(force.x, force.y), 100.0f, 0.05f) << draw;
        // Sine goes with x and cosine with y because zero points up: a quarter turn gives (100,
        // 0).
        EXPECT_NEAR(force.x, 100.0 * std::sin(angle), 0.05) << draw;
        EXPECT_NEAR(force.y, 100.0 * std::cos(angle), 0.05) << draw;
    }
}
