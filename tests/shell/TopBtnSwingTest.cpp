/*
 * Kicks a sign once and follows its swing frame by frame until it rests, for one kick to each
 * side. A scripted draw fixes the direction, and each case runs in its own application. The loop
 * gathers the furthest angle of each half swing, and the checks then require these peaks to change
 * sides and shrink.
 */
#include "shell/menus/TopBtnSwing.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Euler angles come back from 0 to 360, so a small tilt to the negative side reads as nearly a
// full turn: 350 becomes -10. The signed form lets sides and sizes be compared.
float SignedZ(const engine::Transform& t)
{
    const float z = t.LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

} // namespace

TEST(TopBtnSwing, AKickSwingsBackAndForthLessEachTimeAndComesToRestUpright)
{
    struct Case
    {
        double draw;
        float kick;
    };
    // A draw of 0.9 kicks by 2 and one of 0.2 by -2, which covers both directions.
    for (const Case c : {Case{0.9, 2.0f}, Case{0.2, -2.0f}})
    {
        SCOPED_TRACE(c.draw);
        engine::Application app;
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{c.draw}));
        engine::GameObject& sign = engine::GameObject::Create("Sign");
        TopBtnSwing& swing = sign.AddComponent<TopBtnSwing>();
        swing.tgt.Reset(&sign.GetTransform());
        app.Frame();
        EXPECT_EQ(sign.GetTransform().LocalEulerAngles().z, 0.0f) << "at rest nothing moves";

        swing.AddAnglerForce();
        EXPECT_FLOAT_EQ(swing.rotateSpeed, c.kick);
        app.Frame();
        // The kick is damped before it is applied, so a speed of 2 moves the sign by 1.9 in the
        // first frame.
        EXPECT_NEAR(SignedZ(sign.GetTransform()), c.kick * 0.95f, 1e-3f) << "the first frame moves with the kick";

        // Peaks of the swing alternate in sign and shrink until it stops.
        std::vector<float> peaks;
        float previous = SignedZ(sign.GetTransform());
        float extreme = previous;
        int frames = 0;
        // Rest needs both speed and angle at zero, since a swing has no speed at its peak and no
        // angle as it passes upright. The frame limit ends a swing that would not settle.
        while ((swing.rotateSpeed != 0.0f || sign.GetTransform().LocalEulerAngles().z != 0.0f) && frames < 2000)
        {
            app.Frame();
            ++frames;
            const float now = SignedZ(sign.GetTransform());
            // A change of side closes a half swing: going from 0.3 to -0.4 stores the old extreme
            // and starts a new one. Leaving exact zero does not count, as no half swing came
            // before it.
            if ((now > 0.0f) != (previous > 0.0f) && previous != 0.0f)
            {
                peaks.push_back(extreme);
                extreme = now;
            }
            else if (std::abs(now) > std::abs(extreme))
                extreme = now;
            previous = now;
        }
        ASSERT_LT(frames, 2000) << "the swing never came to rest";
        ASSERT_GE(peaks.size(), 3u);
        for (std::size_t i = 1; i < peaks.size(); ++i)
        {
            EXPECT_LT(peaks[i] * peaks[i - 1], 0.0f) << "swings to the other side";
            EXPECT_LT(std::abs(peaks[i]), std::abs(peaks[i - 1])) << "each swing is smaller";
        }
        EXPECT_EQ(swing.rotateSpeed, 0.0f);
        EXPECT_EQ(sign.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The scripted source is shared by the process and would otherwise stay in use after the
        // test.
        engine::Random::Replace(nullptr);
    }
}
