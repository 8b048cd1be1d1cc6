/*
 * Runs InfoBtnSwing frame by frame under scripted random draws, so that each kick is known
 * beforehand. One test gives a single frame to each of four scripts and checks speed and angle
 * together; the other kicks by hand and runs on until both are exactly zero. The script has to
 * replace the random source before the first frame draws from it, and each run ends by replacing
 * it with null.
 */
#include "shell/menus/InfoBtnSwing.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(InfoBtnSwing, ADrawAboveTheThresholdKicksTheButtonItselfOthersLeaveItStill)
{
    struct Case
    {
        std::vector<double> draws; // the frame's kick draw, then the kick's direction
        float speed;               // rotateSpeed before the swing step of that frame
    };
    // The draws 0.99 and 0.98 pin the limit: 0.98 itself gives no kick. After a kick, 0.9 turns it
    // to +2 and 0.1 to -2.
    for (const Case& c : {Case{{0.99, 0.9}, 2.0f}, Case{{0.99, 0.1}, -2.0f}, Case{{0.98}, 0.0f}, Case{{0.5}, 0.0f}})
    {
        SCOPED_TRACE(c.draws.front());
        engine::Application app;
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(c.draws));
        engine::GameObject& button = engine::GameObject::Create("Button");
        InfoBtnSwing& swing = button.AddComponent<InfoBtnSwing>();
        swing.tgt.Reset(&button.GetTransform());
        app.Frame();
        // The swing step damps the kick in the same frame: (speed - 0.1 * 0) * 0.95.
        EXPECT_FLOAT_EQ(swing.rotateSpeed, c.speed * 0.95f);
        const float z = button.GetTransform().LocalEulerAngles().z;
        // A negative angle reads back near 360: a kick of -2 leaves -1.9, read as 358.1, and 358.1
        // - 360 is -1.9 again.
        EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, c.speed * 0.95f, 1e-3f);
        engine::Random::Replace(nullptr);
    }
}

TEST(InfoBtnSwing, AKickFromAPressSwingsAndComesBackToRest)
{
    engine::Application app;
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.0}));
    engine::GameObject& button = engine::GameObject::Create("Button");
    InfoBtnSwing& swing = button.AddComponent<InfoBtnSwing>();
    swing.tgt.Reset(&button.GetTransform());
    swing.AddAnglerForce(); // draws 0.9: +2
    EXPECT_FLOAT_EQ(swing.rotateSpeed, 2.0f);
    int frames = 0;
    bool swungBack = false;
    do
    {
        app.Frame(); // later draws are 0.0 and 0.9: no kicks of its own
        const float z = button.GetTransform().LocalEulerAngles().z;
        // Above 180 is the negative side; stopping at 359 demands at least one degree of it, so
        // rounding around zero does not count.
        swungBack = swungBack || (z > 180.0f && z < 359.0f);
    } while ((swing.rotateSpeed != 0.0f || button.GetTransform().LocalEulerAngles().z != 0.0f) && ++frames < 2000);
    // The cap turns a swing that never settles into a failure instead of an endless loop.
    EXPECT_LT(frames, 2000);
    EXPECT_TRUE(swungBack) << "it swings to the other side before it rests";
    EXPECT_EQ(button.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Random::Replace(nullptr);
}
