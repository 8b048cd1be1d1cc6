/*
 * Checks an object that swings around its rest point along one petal of a flower-shaped curve, the
 * petal being chosen by a random draw. Wiggler() sets the object up and runs a frame so that the
 * rest point is known; DrawPetal() then fixes the next draw before StartWiggle() uses it. The
 * tests compare positions with the curve's formula, and check a frequency of zero, an amplitude
 * that decays until the wiggle ends, and a petal count of zero.
 */
#include "touch/motion/PosWiggler.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr float PI = std::numbers::pi_v<float>;

class PosWigglerTest : public TouchSceneFixture
{
protected:
    void TearDown() override
    {
        // Removes the scripted draw, so that it does not carry over into the next test.
        engine::Random::Replace(nullptr);
        TouchSceneFixture::TearDown();
    }
    // The default ampDecrease of 1 leaves the amplitude as it is from frame to frame.
    PosWiggler& Wiggler(glm::vec2 amp, float freq, float ampDecrease = 1.0f)
    {
        engine::GameObject& go = engine::GameObject::Create("jelly");
        go.GetTransform().SetPosition(REST);
        auto& wiggler = go.AddComponent<PosWiggler>();
        wiggler.amp = amp;
        wiggler.freq = freq;
        wiggler.ampDecrease = ampDecrease;
        app->Frame(); // the rest point is taken just before the first frame
        return wiggler;
    }
    // Petal k of graphNumber 20 is drawn next.
    static void DrawPetal(int k)
    {
        // The half puts the draw in the middle of petal k's share, away from rounding at its ends:
        // k = 1 gives 0.075, and 0.075 * 20 = 1.5 falls in petal 1.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{(k + 0.5) / 20.0}));
    }
    static constexpr glm::vec3 REST{1.0f, 0.5f, 2.0f};
};
} // namespace

TEST_F(PosWigglerTest, SwingsAlongTheDrawnPetalAndBackToRest)
{
    PosWiggler& wiggler = Wiggler({0.4f, 0.3f}, 2.0f);
    DrawPetal(1);
    wiggler.StartWiggle();
    for (int frame = 1; frame <= 8; ++frame)
    {
        app->Frame();
        // Petal 1 starts at phase pi; a quarter second is half the petal, at 2 petals a second.
        const float p = PI + frame * STEP * PI * 2.0f;
        const glm::vec3 expected =
            REST + glm::vec3(0.4f * std::sin(p) * std::sin(p / 20.0f), 0.3f * std::sin(p) * std::cos(p / 20.0f), 0.0f);
        // At frame 8 p is 1.5 pi and sin(p) is -1, the petal's tip: the offset is about (-0.093,
        // -0.292).
        const glm::vec3 at = wiggler.GetTransform().Position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << "frame " << frame;
        EXPECT_EQ(at.z, REST.z);
    }
    wiggler.StopWiggle();
    Frames(3);
    EXPECT_EQ(wiggler.GetTransform().Position(), REST) << "stopping puts it back on its rest point, for good";
}

TEST_F(PosWigglerTest, NoFrequencyStaysOnTheRestPoint)
{
    PosWiggler& wiggler = Wiggler({0.4f, 0.3f}, 0.0f);
    DrawPetal(3);
    wiggler.StartWiggle();
    Frames(20);
    // The phase stays at 3 pi, where the sine is zero but for rounding; hence a distance check and
    // not equality.
    EXPECT_LT(glm::distance(wiggler.GetTransform().Position(), REST), 1e-5f);
}

TEST_F(PosWigglerTest, DecayShrinksFromTheFirstFrameAndStopsTheWiggleWhereItIs)
{
    // (0.6, 0.8) has length 1, so after n frames the length is simply 0.9^n.
    PosWiggler& wiggler = Wiggler({0.6f, 0.8f}, 3.0f, 0.9f);
    Frames(2);
    // Three frames so far: one inside Wiggler() and two here.
    EXPECT_NEAR(glm::length(wiggler.amp), std::pow(0.9f, 3.0f), 1e-5f) << "shrinks before any wiggle";

    DrawPetal(2);
    wiggler.StartWiggle();
    // Shrinks while |amp| > 0.1: 0.9^22 is the first size at or below it.
    Frames(19);
    EXPECT_NEAR(glm::length(wiggler.amp), std::pow(0.9f, 22.0f), 1e-5f);
    const glm::vec3 last = wiggler.GetTransform().Position();
    EXPECT_GT(glm::distance(last, REST), 1e-3f) << "the wiggle was out on its petal";
    Frames(10);
    EXPECT_NEAR(glm::length(wiggler.amp), std::pow(0.9f, 22.0f), 1e-5f) << "no more shrinking";
    // Unlike StopWiggle(), the end of the decay does not put the object back on its rest point.
    EXPECT_EQ(wiggler.GetTransform().Position(), last) << "the object stays where the last step put it";
}

TEST_F(PosWigglerTest, NoPetalCountLogsAndWigglesWithOne)
{
    engine::CaptureLog log;
    engine::GameObject& go = engine::GameObject::Create("jelly");
    auto& wiggler = go.AddComponent<PosWiggler>();
    wiggler.amp = {0.5f, 0.5f};
    wiggler.freq = 1.0f;
    // The curve's formula divides by this count, so a zero used as it is would give positions that
    // are not finite.
    wiggler.graphNumber = 0;
    app->Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PosWiggler: jelly has graphNumber 0"));
    wiggler.StartWiggle();
    Frames(10);
    const glm::vec3 at = go.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    // The object rests at the origin here, so the length of its position is how far it has swung.
    EXPECT_GT(glm::length(glm::vec2(at)), 1e-3f);
}
