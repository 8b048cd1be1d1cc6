/*
 * Checks that AddForceBehaviour treats its force as a change of speed independent of mass, and
 * that an object without a 2D body gets a warning instead of a failure.
 */
#include "touch/motion/AddForceBehaviour.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"

namespace
{
class AddForceBehaviourTest : public TouchSceneFixture
{
};
} // namespace

TEST_F(AddForceBehaviourTest, GivesTheSameSpeedWhateverTheMass)
{
    // The lighter body needs a smaller impulse for the same result: (0, 2.5) on a mass of 0.5 is
    // again a speed of (0, 5). The velocity is read with no frame in between, so no physics step
    // has altered it.
    for (const float mass : {2.0f, 0.5f})
    {
        engine::GameObject& box = Box({0.0f, 0.0f}, mass);
        auto& push = box.AddComponent<AddForceBehaviour>();
        push.force = {0.0f, 5.0f};
        box.SetActive(true);
        push.AddForce();
        // (0, 5) on a body of mass 2 is an impulse of (0, 10): a change of speed of (0, 5).
        const glm::vec2 velocity = box.GetComponent<engine::Rigidbody2D>()->Velocity();
        EXPECT_NEAR(velocity.x, 0.0f, 1e-5f) << "mass " << mass;
        EXPECT_NEAR(velocity.y, 5.0f, 1e-4f) << "mass " << mass;
    }
}

TEST_F(AddForceBehaviourTest, WithoutBodyLogsAndCarriesOn)
{
    engine::GameObject& plain = engine::GameObject::Create("sign");
    auto& push = plain.AddComponent<AddForceBehaviour>();
    push.force = {1.0f, 0.0f};
    engine::CaptureLog log;
    push.AddForce();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("AddForceBehaviour: sign has no 2D body"));
    // Running on shows that the missing body does no harm later and the object stays put.
    Frames(2);
    EXPECT_EQ(plain.GetTransform().Position(), glm::vec3(0.0f));
}
