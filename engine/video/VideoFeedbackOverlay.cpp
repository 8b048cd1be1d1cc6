/*
 * Flashes a symbol for each command and turns an indicator while playback is stalled. Trigger
 * fills a countdown that LateUpdate drains in unscaled time, and SymbolAlpha turns what is left
 * into the text's opacity. Reset and ShowStalled just set a flag. LateUpdate applies it once a
 * frame, so calling both before it does not make the indicator blink.
 */
#include "engine/video/VideoFeedbackOverlay.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(VideoFeedbackOverlay)

void VideoFeedbackOverlay::Describe(TypeBuilder<VideoFeedbackOverlay>& type)
{
    type.Field("symbolText", &VideoFeedbackOverlay::symbolText)
        .Field("stalledIndicator", &VideoFeedbackOverlay::stalledIndicator)
        .Field("symbolDuration", &VideoFeedbackOverlay::symbolDuration)
        .Field("stalledDegreesPerSecond", &VideoFeedbackOverlay::stalledDegreesPerSecond)
        .Operation("Reset", &VideoFeedbackOverlay::Reset)
        .Operation("ShowStalled", &VideoFeedbackOverlay::ShowStalled);
}

const char* VideoFeedbackOverlay::SymbolOf(VideoFeedback feedback)
{
    switch (feedback)
    {
    case VideoFeedback::Play:
        return "▶";
    case VideoFeedback::Pause:
        return "| |";
    case VideoFeedback::SeekForward:
        return "+5 ▶▶";
    case VideoFeedback::SeekBack:
        return "◀◀ −5";
    case VideoFeedback::VolumeUp:
        return "♪ +";
    case VideoFeedback::VolumeDown:
        return "♪ −";
    case VideoFeedback::VolumeMute:
        return "♪ ×";
    }
    return "";
}

void VideoFeedbackOverlay::Start()
{
    if (Text* text = symbolText.Get())
        text->color.a = 0.0f;
    if (GameObject* indicator = stalledIndicator.Get())
        indicator->SetActive(false);
}

void VideoFeedbackOverlay::Trigger(VideoFeedback feedback)
{
    // A command that arrives during a fade takes over: the countdown starts again from the full
    // duration and the old symbol is replaced.
    _symbolLeft = symbolDuration;
    if (Text* text = symbolText.Get())
    {
        text->text = SymbolOf(feedback);
        text->color.a = 1.0f;
    }
}

void VideoFeedbackOverlay::Reset()
{
    _stalled = false;
}

void VideoFeedbackOverlay::ShowStalled()
{
    _stalled = true;
}

float VideoFeedbackOverlay::SymbolAlpha() const
{
    // With a duration of 0.6 and 0.15 seconds left the alpha is 0.25. A duration of zero or less
    // gives 0 instead of dividing by it.
    return symbolDuration > 0.0f ? std::clamp(_symbolLeft / symbolDuration, 0.0f, 1.0f) : 0.0f;
}

void VideoFeedbackOverlay::LateUpdate()
{
    _symbolLeft = std::max(0.0f, _symbolLeft - Time::unscaledDeltaTime());
    if (Text* text = symbolText.Get())
        text->color.a = SymbolAlpha();
    if (GameObject* indicator = stalledIndicator.Get())
    {
        // The indicator is switched on a change of state, not on each frame.
        if (indicator->ActiveSelf() != _stalled)
            indicator->SetActive(_stalled);
        if (_stalled)
            indicator->GetTransform().Rotate({0.0f, 0.0f, stalledDegreesPerSecond * Time::unscaledDeltaTime()});
    }
}

} // namespace engine
