/*
 * Checks curve evaluation against values worked out by hand, then the JSON form of curves. The
 * value 0.15625 at a quarter serves throughout as the mark of the flat-ended unit curve, because a
 * straight line would give 0.25 there.
 */
#include "engine/assets/Curve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;

TEST(Curve, FlatEndedUnitCurveIsSmoothstepNotLinear)
{
    const Curve curve = Curve::EaseInOut01();
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625. The middle value alone would prove nothing, as a
    // straight line also passes through 0.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
}

TEST(Curve, WrapModesFoldTimeOutsideTheKeys)
{
    struct Case
    {
        CurveWrap wrap;
        float length; // the last key's time; the keys are (0, 0) and (length, 1), flat
        float before; // value at t = -0.5
        float after;  // value at t = 2.5
    };
    // Hand-computed from 3s^2 - 2s^3 with s the folded time over the length.
    const Case cases[] = {
        {CurveWrap::Clamp, 1.0f, 0.0f, 1.0f},        {CurveWrap::Loop, 1.0f, 0.5f, 0.5f},
        {CurveWrap::PingPong, 1.0f, 0.5f, 0.5f},     {CurveWrap::Clamp, 2.0f, 0.0f, 1.0f},
        {CurveWrap::Loop, 2.0f, 0.84375f, 0.15625f}, {CurveWrap::PingPong, 2.0f, 0.15625f, 0.84375f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(EnumToString(c.wrap)) + " over " + std::to_string(c.length));
        const Curve curve({{0, 0, 0, 0}, {c.length, 1, 0, 0}}, c.wrap, c.wrap);
        EXPECT_NEAR(curve.Evaluate(-0.5f), c.before, 1e-6f);
        EXPECT_NEAR(curve.Evaluate(2.5f), c.after, 1e-6f);
    }
}

TEST(Curve, JsonFormReadsKeysTangentsAndWraps)
{
    Curve curve;
    std::string error;
    // The keys mix the short names, the array form and the long names, so one parse covers all
    // three.
    ASSERT_TRUE(Curve::FromJson(nlohmann::json::parse(R"({"keys": [{"t": 0, "v": 0, "out": 1}, [2, 2, 1], 
        {"time": 3, "value": 5, "in": "step"}], "preWrap": "PingPong", "postWrap": "Loop"})"),
                                curve, error))
        << error;
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.preWrap, CurveWrap::PingPong);
    EXPECT_EQ(curve.postWrap, CurveWrap::Loop);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);  // tangents of 1 on both ends: a straight line
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 2.0f);     // a stepped key holds the value before it
    EXPECT_NEAR(curve.Evaluate(-1.0f), 1.0f, 1e-6f); // ping-pong mirrors t = -1 to t = 1
}

TEST(Curve, BadJsonIsRefusedAndLeavesTheCurve)
{
    const char* bad[] = {
        R"([])",
        R"({"keys": 3})",
        R"({"keys": [[0]]})",
        R"({"keys": [{"t": "zero", "v": 0}]})",
        R"({"keys": [{"t": 0, "v": 0, "in": "steep"}]})",
        R"({"keys": [{"t": 0, "v": 0, "speed": 1}]})",
        R"({"keys": [], "postWrap": "Bounce"})",
        R"({"keys": [], "extra": 1})",
    };
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        // Starts from a known curve, so the last check shows that a failed parse left it
        // unchanged.
        Curve curve = Curve::EaseInOut01();
        std::string error;
        EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse(text), curve, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    }
}
