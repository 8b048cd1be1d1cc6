/*
 * Averages the frame rate over an interval and writes it to the Text beside it. Start switches the
 * component off when there is no Text; otherwise Update gathers samples until timeleft runs out,
 * then writes and starts again.
 */
#include "core/device/HUDFPS.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

#include <cstdio>

ENGINE_DEFINE_TYPE(HUDFPS)

void HUDFPS::Describe(engine::TypeBuilder<HUDFPS>& type)
{
    type.Field("updateInterval", &HUDFPS::updateInterval)
        .Field("accum", &HUDFPS::accum)
        .Field("frames", &HUDFPS::frames)
        .Field("timeleft", &HUDFPS::timeleft);
}

void HUDFPS::Start()
{
    if (!GetGameObject().GetComponent<engine::Text>())
    {
        engine::Log::Warning(GetGameObject().Path() + ": HUDFPS needs a Text component on its object");
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void HUDFPS::Update()
{
    const float frameTime = engine::Time::deltaTime();
    timeleft -= frameTime;
    // A paused frame has no length; counting it would make the readout "nan".
    if (frameTime > 0.0f)
    {
        // Adds this frame's rate with the time scale divided out: frames of 0.02 and 0.04 seconds
        // at scale 1 add 50 and 25, and the mean reads "37.50 FPS".
        accum += engine::Time::timeScale() / frameTime;
        ++frames;
    }
    if (timeleft > 0.0f)
        return;
    engine::Text* text = GetGameObject().GetComponent<engine::Text>();
    // Without a counted frame the old text stays, which also avoids dividing by zero.
    if (text && frames > 0)
    {
        const float fps = accum / static_cast<float>(frames);
        char line[32];
        std::snprintf(line, sizeof line, "%.2f FPS", static_cast<double>(fps));
        text->text = line;
        text->color = fps < 30.0f ? SLOW_COLOR : FAST_COLOR;
    }
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}
