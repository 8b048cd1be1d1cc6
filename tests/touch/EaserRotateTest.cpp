/*
 * Compares the two ways of turning an object from 350 to 10 degrees. By default the angles are
 * eased as plain numbers, while useQuaternion blends the rotations themselves, so the same ends
 * give opposite directions. Both tests look at the halfway point, where the paths differ, and at
 * the shared end.
 */
#include "touch/easer/EaserRotate.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tests/touch/EaserTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(EaserRotate, EulerAnglesTurnTheLongWayFrom350To10)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("dial");
    object.GetTransform().SetEulerAngles({0, 0, 350});
    auto& rotate = object.AddComponent<EaserRotate>();
    rotate._ease = EaserEase::Flat;
    app.Frame();
    // Halfway between the numbers 350 and 10 lies 180, so the dial turns back through 340 degrees.
    rotate.EaseRotate(glm::vec3(0, 0, 10), 1.0f);
    EXPECT_TRUE(rotate.isRotating);
    EXPECT_NEAR(rotate.prevRot.z, 350.0f, 1e-3f);
    app.RunFrames(8);
    EXPECT_NEAR(object.GetTransform().EulerAngles().z, 180.0f, 0.01f);
    app.RunFrames(8);
    EXPECT_NEAR(object.GetTransform().EulerAngles().z, 10.0f, 0.01f);
    EXPECT_FALSE(rotate.isRotating);
}

TEST(EaserRotate, QuaternionModeTakesTheShortArc)
{
    engine::Application app(TweenSettings());
    engine::GameObject& object = engine::GameObject::Create("dial");
    object.GetTransform().SetEulerAngles({0, 0, 350});
    auto& rotate = object.AddComponent<EaserRotate>();
    rotate._ease = EaserEase::Flat;
    rotate.useQuaternion = true;
    rotate.tgtRot = {0, 0, 10};
    app.Frame();
    rotate.EaseRotate();
    app.RunFrames(8);
    const float z = object.GetTransform().EulerAngles().z;
    // The short arc passes zero halfway. Rounding may make that read as just under 360, so the
    // distance to the nearer end is measured.
    EXPECT_LT(std::min(z, 360.0f - z), 0.01f);
    app.RunFrames(8);
    EXPECT_NEAR(object.GetTransform().EulerAngles().z, 10.0f, 0.01f);
    EXPECT_FALSE(rotate.isRotating);
}
