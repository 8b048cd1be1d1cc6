/*
 * Steps an image's colour through a band of hues at a rate set by fps. Update gathers frame time
 * and, when more than one interval has built up, advances hue, which ShownHue folds into the band
 * and HueColor turns into a colour. Start must find the image first; without one the hue still
 * advances but nothing is drawn.
 */
#include "shell/menus/PikaPikaImage.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"

#include <cmath>

ENGINE_DEFINE_TYPE(PikaPikaImage)

void PikaPikaImage::Describe(engine::TypeBuilder<PikaPikaImage>& type)
{
    type.Field("img", &PikaPikaImage::img)
        .Field("hue", &PikaPikaImage::hue)
        .Field("fps", &PikaPikaImage::fps)
        .Field("hueStep", &PikaPikaImage::hueStep)
        .Field("hueOffset", &PikaPikaImage::hueOffset)
        .Field("hueRange", &PikaPikaImage::hueRange)
        .Field("elapsedTime", &PikaPikaImage::elapsedTime);
}

engine::Color PikaPikaImage::HueColor(float degrees)
{
    // The double fmod brings negative degrees into the circle: -60 becomes 300, so h is 5, the
    // start of the last sector.
    const float h = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const int sector = static_cast<int>(h) % 6;
    const float rising = h - std::floor(h);
    const float falling = 1.0f - rising;
    // In each sector one channel is full, one is zero and one ramps. For 90 degrees h is 1.5, so
    // sector 1 gives red 0.5, green 1 and blue 0.
    switch (sector)
    {
    case 0:
        return {1.0f, rising, 0.0f, 1.0f};
    case 1:
        return {falling, 1.0f, 0.0f, 1.0f};
    case 2:
        return {0.0f, 1.0f, rising, 1.0f};
    case 3:
        return {0.0f, falling, 1.0f, 1.0f};
    case 4:
        return {rising, 0.0f, 1.0f, 1.0f};
    default:
        return {1.0f, 0.0f, falling, 1.0f};
    }
}

float PikaPikaImage::ShownHue() const
{
    // A band of no width (bad data) stays at its start rather than dividing by zero.
    const float inBand = hueRange > 0.0f ? std::fmod(hue, hueRange) : 0.0f;
    // With hue 130, range 120 and offset -30, inBand is 10 and the sum is -20, which the next line
    // turns into 340.
    const float shown = std::fmod(inBand + hueOffset, 360.0f);
    return shown < 0.0f ? shown + 360.0f : shown;
}

void PikaPikaImage::Start()
{
    img.Reset(GetGameObject().GetComponent<engine::Image>());
}

void PikaPikaImage::Update()
{
    elapsedTime += engine::Time::deltaTime();
    if (fps <= 0.0f)
        return; // no rate, no steps
    const float interval = 1.0f / fps;
    if (elapsedTime <= interval)
        return;
    hue += hueStep;
    if (engine::Image* image = img.Get())
        image->color = HueColor(ShownHue());
    // Only one interval is taken off, so the remainder carries over and the average rate holds.
    // After a long frame the backlog is worked off one step per frame.
    elapsedTime -= interval;
}
