/*
 * Compares the curve table loaded by EaserDataManager with reference shapes. The first test checks
 * that the table is complete, in enum order and loads silently. The second samples the standard
 * curves against closed formulas, and the third checks the special curves by start, end and range,
 * as they have no formula here. Values are read through Easer::Ease, the same path a tween uses.
 */
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"
#include "touch/easer/EaserDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

// The authored table itself (assets/easer_data.json), checked against what each curve is meant to be.
namespace
{

constexpr double PI = std::numbers::pi;

// Four parabolas that meet at height 1. The first reaches 7.5625 / 2.75^2 = 1 at t = 1/2.75; the
// later ones dip to 0.75, 0.9375 and 0.984375 in between.
double OutBounce(double t)
{
    const double n = 7.5625;
    const double d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
        return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d)
        return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

double Elastic(double t, bool out)
{
    // The ends are set by hand because the formulas miss them slightly: the out form at t = 1
    // would give about 1.0005.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return out ? std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * 2 * PI / 3) + 1
               : -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * 2 * PI / 3);
}

double InOutElastic(double t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // At t = 0.5 this sine is -1, and both branches below then give 0.5, so the halves join
    // without a jump.
    const double s = std::sin((20 * t - 11.125) * 2 * PI / 4.5);
    return t < 0.5 ? -std::pow(2, 20 * t - 10) * s / 2 : std::pow(2, -20 * t + 10) * s / 2 + 1;
}

// Goes below zero before it rises, for example to about -0.088 at t = 0.5.
double Back(double t)
{
    const double c = 1.70158;
    return (c + 1) * t * t * t - c * t * t;
}

double InOutBack(double t)
{
    const double c = 1.70158 * 1.525;
    // Both halves give 0.5 at t = 0.5, where the squared term of the second one vanishes.
    return t < 0.5 ? std::pow(2 * t, 2) * ((c + 1) * 2 * t - c) / 2
                   : (std::pow(2 * t - 2, 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
}

struct Standard
{
    EaserEase ease;
    std::function<double(double)> f;
};

// Several out and in forms are built by mirroring the opposite one as 1 - f(1 - t), so an error in
// Back or OutBounce would show in more than one row.
const Standard STANDARD[] = {
    {EaserEase::InSine, [](double t) { return 1 - std::cos(t * PI / 2); }},
    {EaserEase::OutSine, [](double t) { return std::sin(t * PI / 2); }},
    {EaserEase::InOutSine, [](double t) { return (1 - std::cos(PI * t)) / 2; }},
    {EaserEase::InBack, Back},
    {EaserEase::OutBack, [](double t) { return 1 - Back(1 - t); }},
    {EaserEase::InOutBack, InOutBack},
    {EaserEase::InCubic, [](double t) { return t * t * t; }},
    {EaserEase::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {EaserEase::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2; }},
    {EaserEase::InElastic, [](double t) { return Elastic(t, false); }},
    {EaserEase::OutElastic, [](double t) { return Elastic(t, true); }},
    {EaserEase::InOutElastic, InOutElastic},
    {EaserEase::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
    {EaserEase::OutBounce, OutBounce},
    {EaserEase::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
};

float Curve(EaserEase ease, float t)
{
    // Easing from 0 to 1 makes the result the bare curve value.
    return Easer::Ease(ease, 0.0f, 1.0f, t);
}

} // namespace

TEST(EaserCurveTable, HoldsEveryCurveInValueOrderWithoutAWord)
{
    // Drops any table an earlier test has loaded, so that loading happens again while the log is
    // being captured.
    EaserCore::EaserDataManager::Reset();
    engine::CaptureLog log;
    const auto& data = EaserCore::EaserDataManager::instance().Data();
    ASSERT_TRUE(data.has_value());
    // An assertion, because the loop below indexes the list by enum value.
    ASSERT_EQ(data->data.eases.size(), static_cast<std::size_t>(EASER_EASE_COUNT));
    for (int i = 0; i < EASER_EASE_COUNT; ++i)
    {
        EXPECT_EQ(data->data.eases[i].name, engine::EnumToString(static_cast<EaserEase>(i)));
        EXPECT_NE(EaserCore::EaserDataManager::GetCurve(static_cast<EaserEase>(i)), nullptr);
    }
    // No record of any level is allowed, not only no warnings.
    EXPECT_TRUE(log.records.empty());
}

TEST(EaserCurveTable, StandardCurvesFollowTheirFormulasWithinOneHundredth)
{
    for (const Standard& s : STANDARD)
    {
        double worst = 0;
        for (int i = 0; i <= 2000; ++i)
        {
            const double t = i / 2000.0;
            // Keeps the largest deviation over 2001 samples, so each curve reports once instead of
            // once per sample.
            worst = std::max(worst, std::abs(Curve(s.ease, float(t)) - s.f(t)));
        }
        EXPECT_LT(worst, 0.01) << engine::EnumToString(s.ease);
    }
    // Before and after their keys the curves hold their end values.
    EXPECT_NEAR(Curve(EaserEase::OutBack, 1.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(Curve(EaserEase::InElastic, -0.5f), 0.0f, 1e-5f);
}

TEST(EaserCurveTable, CardCurvesHaveTheShapesTheirCardsRelyOn)
{
    // Flat is exactly linear: runs timed as distance over speed keep their speed.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f)
        EXPECT_NEAR(Curve(EaserEase::Flat, t), t, 1e-6f);

    struct Shape
    {
        EaserEase ease;
        float end; // where a tween with this curve leaves its object: 1 on the target, 0 back at the start
        float low;
        float high; // the range the curve passes through
    };
    // An end of 0 means the object returns to its start, and a high above 1 means it overshoots.
    // CutleryCorrect, easing from 0 to 4, passes about 5 before it settles on 4.
    const Shape shapes[] = {
        {EaserEase::MonsterBounce, 0.0f, 0.0f, 1.0f},
        {EaserEase::RacerJump, 0.0f, 0.0f, 1.0f},
        {EaserEase::SinLoop, 0.0f, -1.0f, 1.0f},
        {EaserEase::OutBoyon, 1.0f, 0.0f, 1.45f},
        {EaserEase::SushiRotation, 1.0f, 0.0f, 1.13f},
        {EaserEase::SushiJump, 0.0f, -0.06f, 1.0f},
        {EaserEase::SushiFeint, 1.0f, 0.0f, 1.0f},
        {EaserEase::CutleryCorrect, 1.0f, 0.0f, 1.25f},
        {EaserEase::CutleryFalse, 0.0f, -0.61f, 1.0f},
        {EaserEase::CutleryFalseRotate, 0.0f, -0.53f, 1.0f},
        {EaserEase::CutleryCorrectRotate, 1.0f, 0.0f, 1.06f},
        {EaserEase::SushiShipMove, 1.0f, 0.0f, 1.0f},
        {EaserEase::KoboshiRotation, 0.0f, -0.51f, 1.0f},
        {EaserEase::SinTwoLoop, 0.0f, -1.0f, 1.0f},
        {EaserEase::CherryBlosAnimalFall, 1.0f, 0.0f, 1.0f},
    };
    for (const Shape& s : shapes)
    {
        // Starting both at 0 does not distort the range, since every curve here must itself begin
        // at 0, as checked below.
        float low = 0.0f;
        float high = 0.0f;
        for (int i = 0; i <= 1000; ++i)
        {
            const float v = Curve(s.ease, i / 1000.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        const char* name = engine::EnumToString(s.ease);
        EXPECT_NEAR(Curve(s.ease, 0.0f), 0.0f, 1e-4f) << name;
        EXPECT_NEAR(Curve(s.ease, 1.0f), s.end, 1e-4f) << name;
        EXPECT_NEAR(low, s.low, 0.05f) << name;
        EXPECT_NEAR(high, s.high, 0.05f) << name;
    }
    // The tumbler tips away from the tap first; the falling animal speeds up until it lands, then rebounds.
    EXPECT_GT(Curve(EaserEase::KoboshiRotation, 0.1f), 0.5f);
    EXPECT_LT(Curve(EaserEase::CherryBlosAnimalFall, 0.35f), 0.3f);
    // Touches the target at 0.7, is back below 0.9 at 0.85, and still has to end on 1 as listed
    // above.
    EXPECT_NEAR(Curve(EaserEase::CherryBlosAnimalFall, 0.7f), 1.0f, 0.01f);
    EXPECT_LT(Curve(EaserEase::CherryBlosAnimalFall, 0.85f), 0.9f);
}
