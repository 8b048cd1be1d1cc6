/*
 * Checks a component that cycles an image's colour through the hues in timed steps. Frames of a
 * chosen length run through a real application, and the image's colour is turned back into a hue
 * to compare with the component's counters. The running hue grows without wrapping, while the hue
 * shown is folded into a band of set width and moved by an offset.
 */
#include "shell/menus/PikaPikaImage.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

// The hue in degrees of a colour at full saturation and value.
float HueOf(const engine::Color& c)
{
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float d = max - min;
    // A grey or black has no hue. Returning 0 avoids a division by zero, but callers must then
    // tell black from red themselves.
    if (d <= 0.0f)
        return 0.0f;
    // The largest channel picks the third of the circle, in units of 60 degrees. Orange (1, 0.5,
    // 0) gives 0.5 and so 30; magenta (1, 0, 1) gives -1 and so -60, which the last line turns
    // into 300.
    float h = max == c.r   ? std::fmod((c.g - c.b) / d, 6.0f)
              : max == c.g ? (c.b - c.r) / d + 2.0f
                           : (c.r - c.g) / d + 4.0f;
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

struct Shimmer
{
    explicit Shimmer(float frameTime) : app(Settings(frameTime))
    {
        engine::GameObject& object = engine::GameObject::Create("Star");
        image = &object.AddComponent<engine::Image>();
        // Black is no pure hue, so the first step is sure to show as a change.
        image->color = engine::Color::Black();
        pika = &object.AddComponent<PikaPikaImage>();
    }
    static engine::ApplicationSettings Settings(float frameTime)
    {
        engine::ApplicationSettings settings;
        settings.frameTime = frameTime;
        return settings;
    }
    engine::Application app;
    engine::Image* image = nullptr;
    PikaPikaImage* pika = nullptr;
};

} // namespace

TEST(PikaPikaImage, HueColorsArePureAtFullSaturationAndValue)
{
    struct Case
    {
        float degrees;
        engine::Color color;
    };
    for (const Case c : {Case{0.0f, {1, 0, 0, 1}}, Case{60.0f, {1, 1, 0, 1}}, Case{120.0f, {0, 1, 0, 1}},
                         Case{180.0f, {0, 1, 1, 1}}, Case{240.0f, {0, 0, 1, 1}}, Case{300.0f, {1, 0, 1, 1}},
                         Case{360.0f, {1, 0, 0, 1}}, Case{30.0f, {1, 0.5f, 0, 1}}, Case{-60.0f, {1, 0, 1, 1}}})
    {
        SCOPED_TRACE(c.degrees);
        const engine::Color got = PikaPikaImage::HueColor(c.degrees);
        EXPECT_NEAR(got.r, c.color.r, 1e-5f);
        EXPECT_NEAR(got.g, c.color.g, 1e-5f);
        EXPECT_NEAR(got.b, c.color.b, 1e-5f);
        EXPECT_EQ(got.a, 1.0f);
    }
}

TEST(PikaPikaImage, WithDefaultsItSteps25DegreesThirtyTimesASecondWithinA120DegreeBand)
{
    Shimmer s(1.0f / 60.0f);
    s.pika->hueOffset = 200.0f;
    std::set<int> shown;
    engine::Color previous = s.image->color;
    int changes = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        s.app.Frame();
        if (s.image->color != previous)
            ++changes;
        previous = s.image->color;
        const float hue = HueOf(s.image->color);
        if (s.image->color != engine::Color::Black())
        {
            // The distance from the band's start, with 360 added so that fmod gets no negative
            // number: hue 205 gives 5 and hue 300 gives 100.
            const float fromStart = std::fmod(hue - 200.0f + 360.0f, 360.0f);
            EXPECT_LT(fromStart, 120.0f + 1e-3f) << "frame " << frame << " hue " << hue;
            shown.insert(static_cast<int>(std::lround(hue)));
        }
    }
    EXPECT_EQ(changes, 30);
    // 750 shows that the stored hue is not wrapped; only the shown one is.
    EXPECT_FLOAT_EQ(s.pika->hue, 30 * 25.0f);
    // 25-degree steps round a 120-degree band: 0, 25, ... 100, then 5, 30, ... from the band's start.
    EXPECT_GE(shown.size(), 10u);
    EXPECT_EQ(s.pika->img.Get(), s.image) << "the image of its object";
}

TEST(PikaPikaImage, ALongFrameTakesOneStepAndKeepsTheRest)
{
    Shimmer s(0.1f);
    s.app.Frame();
    EXPECT_FLOAT_EQ(s.pika->hue, 25.0f);
    // 0.1 s holds three steps of 1/30 s; one is taken and about 0.067 s is carried over.
    EXPECT_NEAR(s.pika->elapsedTime, 0.1f - 1.0f / 30.0f, 1e-6f);
    EXPECT_NEAR(HueOf(s.image->color), 25.0f, 1e-3f);
    s.app.Frame();
    EXPECT_FLOAT_EQ(s.pika->hue, 50.0f) << "one step a frame however late it is";
    EXPECT_NEAR(s.pika->elapsedTime, 0.2f - 2.0f / 30.0f, 1e-5f);
}

TEST(PikaPikaImage, ShownHueWrapsTheBandAndTheCircle)
{
    Shimmer s(1.0f / 60.0f);
    struct Case
    {
        float hue, offset, range, shown;
    };
    // 100 + 300 = 400 shows as 40, and 50 - 90 = -40 as 320. A range of zero or less leaves no
    // band to wrap in, so the offset alone is shown.
    for (const Case c : {Case{0, 0, 120, 0}, Case{125, 0, 120, 5}, Case{100, 300, 120, 40}, Case{50, -90, 120, 320},
                         Case{75, 10, 0, 10}, Case{75, 10, -5, 10}})
    {
        s.pika->hue = c.hue;
        s.pika->hueOffset = c.offset;
        s.pika->hueRange = c.range;
        EXPECT_FLOAT_EQ(s.pika->ShownHue(), c.shown) << c.hue << " " << c.offset << " " << c.range;
    }
}

TEST(PikaPikaImage, NoRateOrNoImageTakesNoStepsAndDoesNoHarm)
{
    Shimmer s(1.0f / 60.0f);
    s.pika->fps = 0.0f;
    s.app.RunFrames(10);
    EXPECT_EQ(s.pika->hue, 0.0f);
    EXPECT_EQ(s.image->color, engine::Color::Black());

    engine::GameObject& bare = engine::GameObject::Create("Bare");
    PikaPikaImage& alone = bare.AddComponent<PikaPikaImage>();
    s.app.RunFrames(4);
    // Four frames of 1/60 s make two steps of 25 degrees, with no image to colour.
    EXPECT_FLOAT_EQ(alone.hue, 50.0f) << "it still counts";
}
