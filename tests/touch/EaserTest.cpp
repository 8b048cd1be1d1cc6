/*
 * Checks the easing functions at two levels. The EaserFallback tests write their own curve table
 * through the fixture and look at what happens when it is short, broken or absent: easing goes on
 * linearly between the ends and the problem is logged. The Easer tests use the normal table and
 * check the helpers built on a curve, namely ping-pong, easing by value, vectors, colours and
 * quaternions. The table is read at the first ease after a reset, so each log capture is set up
 * between UseTable and that call.
 */
#include "touch/easer/Easer.h"

#include "engine/runtime/Log.h"
#include "tests/touch/EaserTableFixture.h"
#include "touch/easer/EaserDataManager.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The keys are pasted in as raw JSON text, which lets a test pass malformed ones.
std::string Entry(const std::string& name, const std::string& keys, const std::string& post = "Clamp")
{
    return R"({"name": ")" + name + R"(", "curve": {"keys": [)" + keys + R"(], "postWrap": ")" + post + R"("}})";
}

// Twenty entries: 0 doubles t, 1 is broken, 2 is a saw that repeats after 1, the rest keep the new-entry default.
std::string ShortTable()
{
    // Both tangents are 2, so this curve is the straight line v = 2t and reaches 2 at t = 1.
    std::string eases = Entry("InSine", R"({"t": 0, "v": 0, "in": 2, "out": 2}, {"t": 1, "v": 2, "in": 2, "out": 2})");
    eases += R"(, {"name": "OutSine", "curve": {"keys": "none"}})";
    eases += ", " +
             Entry("InOutSine", R"({"t": 0, "v": 0, "in": 1, "out": 1}, {"t": 1, "v": 1, "in": 1, "out": 1})", "Loop");
    // These keys give no tangents and so get flat ones, which makes the smooth step 3t^2 - 2t^3.
    // At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, or 11.5625 between 10 and 20.
    for (int i = 3; i < 20; ++i)
        eases += ", " + Entry("e" + std::to_string(i), R"({"t": 0, "v": 0}, {"t": 1, "v": 1})");
    // Twenty entries are fewer than the eases in the enum, so the last eases find no curve.
    return R"({"current": -1, "data": {"eases": [)" + eases + "]}}";
}

// A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
// keeps rounding from pushing acos out of its domain, which would give NaN.
float Angle(glm::quat a, glm::quat b)
{
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

} // namespace

using EaserFallback = EaserTableFixture;

TEST_F(EaserFallback, EasesThroughTheCurveWhenThereIsOneAndLinearlyClampedWhenNot)
{
    const std::string table = ShortTable();
    UseTable(&table);
    engine::CaptureLog log;
    struct Case
    {
        EaserEase ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {EaserEase::InSine, 0.5f, 20.0f},     // curve value 1 at t 0.5
        {EaserEase::InSine, 1.0f, 30.0f},     // a curve may leave [from, to]
        {EaserEase::InSine, -0.5f, 10.0f},    // clamped by the curve's own first key
        {EaserEase::InOutSine, 1.25f, 12.5f}, // not clamped: the curve repeats past its end
        {EaserEase::InOutBack, 0.5f, 15.0f},  // the new-entry default, 3t^2 - 2t^3
        {EaserEase::InOutBack, 0.25f, 11.5625f}, {EaserEase::OutSine, 0.25f, 12.5f}, // a broken entry eases linearly
        {EaserEase::SinTwoLoop, -0.5f, 10.0f}, // past the table's end: linear, clamped
        {EaserEase::SinTwoLoop, 1.5f, 20.0f},    {EaserEase::CherryBlosAnimalFall, 0.75f, 17.5f},
    };
    // The ends are 10 and 20, so an eased value e is expected as 10 + 10e. InSine at 0.5 has e = 1
    // and gives 20, and InOutSine at 1.25 wraps to 0.25 and gives 12.5.
    for (const Case& c : cases)
        EXPECT_NEAR(Easer::Ease(c.ease, 10.0f, 20.0f, c.t), c.expected, 1e-4f)
            << engine::EnumToString(c.ease) << " at " << c.t;
    // Equal ends give the start, also where the linear fallback would make 0 / 0 of it.
    EXPECT_FLOAT_EQ(Easer::Ease2(EaserEase::SinTwoLoop, 5.0f, 5.0f, 5.0f), 5.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "easer_data: eases[1]: curve: a curve needs a list of keys"));
    // A table of the wrong length is reported but still used, as the results above show.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "easer_data: 20 curves, 31 expected"));
}

TEST_F(EaserFallback, WarnsOncePerMissingCurve)
{
    const std::string table = ShortTable();
    UseTable(&table);
    engine::CaptureLog log;
    // Three rounds over three eases make nine failed lookups but only three warnings. An entry
    // past the end, a broken entry and a number outside the enum are each remembered separately.
    for (int i = 0; i < 3; ++i)
    {
        Easer::Ease(EaserEase::SinTwoLoop, 0.0f, 1.0f, 0.5f);
        Easer::Ease(EaserEase::OutSine, 0.0f, 1.0f, 0.5f);
        Easer::Ease(static_cast<EaserEase>(57), 0.0f, 1.0f, 0.5f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("Ease of type 'SinTwoLoop' was not found. Have you generated your eases Enum recently?"));
    EXPECT_TRUE(log.Contains("Ease of type 'OutSine' was not found."));
    EXPECT_TRUE(log.Contains("Ease of type '57' was not found."));
}

TEST_F(EaserFallback, AMissingTableLogsItsErrorAndEasesLinearly)
{
    UseTable(nullptr);
    engine::CaptureLog log;
    EXPECT_FLOAT_EQ(Easer::Ease(EaserEase::OutBack, 2.0f, 4.0f, 0.5f), 3.0f);
    // The linear fallback clamps t, so 7 counts as 1 and gives the end value 4.
    EXPECT_FLOAT_EQ(Easer::Ease(EaserEase::OutBack, 2.0f, 4.0f, 7.0f), 4.0f);
    // Two eases have run by now, yet the absent table is reported only once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Easer: easer_data.asset not found. Have you created an Easer file yet?"));
    EXPECT_FALSE(EaserCore::EaserDataManager::instance().Data().has_value());
}

TEST_F(EaserFallback, ATableThatIsNotJsonLogsTheFileAndEasesLinearly)
{
    // The text breaks off inside the list, so the parser itself fails before any entry is looked
    // at.
    const std::string table = R"({"data": {"eases": [)";
    UseTable(&table);
    engine::CaptureLog log;
    EXPECT_FLOAT_EQ(Easer::Ease(EaserEase::InCubic, 0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "easer_data: not valid JSON"));
}

TEST_F(EaserFallback, BadKeysAreReportedWithTheirPlace)
{
    // Each entry has a different fault: a value that is text, an unknown member and an unknown
    // wrap mode. All three must be reported, so reading may not end at the first.
    const std::string table = R"({"data": {"eases": [)" + Entry("a", R"({"t": 0, "v": 0}, {"t": 1, "v": "x"})") + ", " +
                              Entry("b", R"({"t": 0, "q": 1}, {"t": 1, "v": 1})") + ", " +
                              Entry("c", R"({"t": 0, "v": 0}, {"t": 1, "v": 1})", "Sideways") + "]}}";
    UseTable(&table);
    engine::CaptureLog log;
    Easer::Ease(EaserEase::InSine, 0.0f, 1.0f, 0.5f);
    EXPECT_TRUE(log.Contains("easer_data: eases[0]: curve: keys[1]: key v is not a number"));
    EXPECT_TRUE(log.Contains("easer_data: eases[1]: curve: keys[0]: unknown key member q"));
    EXPECT_TRUE(log.Contains("easer_data: eases[2]: curve: postWrap must be Clamp, Loop or PingPong"));
    // The third entry was rejected for its wrap mode, so the ease is linear. Had its keys been
    // used, the result would be 0.15625 and not 0.25.
    EXPECT_FLOAT_EQ(Easer::Ease(EaserEase::InOutSine, 0.0f, 1.0f, 0.25f), 0.25f);
}

TEST(Easer, PingPongRunsTheCurveForwardThenBack)
{
    // Flat is the identity, so the result is the parameter u itself.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f},  {1.25f, 0.75f},
                                             {2.0f, 0.0f}, {3.0f, 1.0f}, {-0.5f, 0.5f}, {-1.0f, 1.0f}};
    // The parameter has a period of 2 and is mirrored around zero: 1.25 is a quarter of the way
    // back and gives 0.75, and -0.5 gives 0.5.
    for (const auto& [t, u] : cases)
        EXPECT_NEAR(Easer::PingPong(EaserEase::Flat, 0.0f, 1.0f, t), u, 1e-5f) << "t " << t;
}

TEST(Easer, Ease2EasesAValueMovingBetweenTheEnds)
{
    // Here the last argument is a value between the ends and not a time. 3 lies halfway from 2 to
    // 4, so t is 0.5, the cube is 0.125 and the result is near 2.25. The wide tolerance allows a
    // stored curve that only comes close to the cube.
    EXPECT_NEAR(Easer::Ease2(EaserEase::InCubic, 2.0f, 4.0f, 3.0f), 2.0f + 2.0f * 0.125f, 0.005f);
    EXPECT_NEAR(Easer::Ease2(EaserEase::Flat, 2.0f, 4.0f, 3.5f), 3.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Easer::Ease2(EaserEase::InCubic, 5.0f, 5.0f, 3.0f), 5.0f);
}

TEST(Easer, VectorsAndColoursEaseEachComponentAlike)
{
    const glm::vec3 v = Easer::EaseVector3(EaserEase::OutBack, {0, 10, -4}, {2, 20, 4}, 0.5f);
    // The scalar result serves as the common factor, so the vector checks hold whatever the exact
    // shape of OutBack. The check above 0.5 rules out a silent linear fallback.
    const float c = Easer::Ease(EaserEase::OutBack, 0.0f, 1.0f, 0.5f);
    EXPECT_GT(c, 0.5f);
    EXPECT_FLOAT_EQ(v.x, 2 * c);
    EXPECT_FLOAT_EQ(v.y, 10 + 10 * c);
    EXPECT_FLOAT_EQ(v.z, -4 + 8 * c);
    const glm::vec2 v2 = Easer::EaseVector2(EaserEase::Flat, {0, 1}, {1, 3}, 0.25f);
    EXPECT_NEAR(v2.y, 1.5f, 1e-5f);
    const glm::vec4 v4 = Easer::EaseVector4(EaserEase::Flat, {0, 0, 0, 0}, {1, 2, 3, 4}, 0.5f);
    EXPECT_NEAR(v4.w, 2.0f, 1e-5f);
    const engine::Color colour = Easer::EaseColor(EaserEase::Flat, {1, 0, 0, 1}, {0, 0, 1, 0}, 0.25f);
    EXPECT_NEAR(colour.r, 0.75f, 1e-5f);
    EXPECT_NEAR(colour.b, 0.25f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.75f, 1e-5f);
}

TEST(Easer, QuaternionsStayOnTheArcEvenForOvershootingCurves)
{
    const glm::quat from = glm::angleAxis(0.0f, glm::vec3(0, 0, 1));
    const glm::quat to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    for (const EaserEase ease : {EaserEase::OutBack, EaserEase::InBack, EaserEase::OutElastic, EaserEase::InElastic})
        for (float t = -0.5f; t <= 1.5f; t += 0.05f)
        {
            const glm::quat q = Easer::EaseQuaternion(ease, from, to, t);
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
            // The two partial angles add up to the whole only for a rotation on the arc between
            // the ends. A turn of 100 degrees would give 100 + 10 = 110, more than the 90 allowed.
            EXPECT_LE(Angle(from, q) + Angle(q, to), Angle(from, to) + 1e-3f) << engine::EnumToString(ease) << t;
        }
    // Past its end the overshooting curve is held at the target, not carried beyond it.
    EXPECT_LT(Angle(Easer::EaseQuaternion(EaserEase::OutBack, from, to, 0.6f), to), 1e-3f);
    // The same rotation written with the opposite sign still takes the short way.
    const glm::quat half = Easer::EaseQuaternion(EaserEase::Flat, from, -to, 0.5f);
    // Going the long way round would cover 270 degrees and show 135 at the halfway point.
    EXPECT_NEAR(glm::degrees(Angle(from, half)), 45.0f, 0.01f);
}
