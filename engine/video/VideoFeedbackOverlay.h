#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine
{

enum class VideoFeedback
{
    Play,
    Pause,
    SeekForward,
    SeekBack,
    VolumeUp,
    VolumeDown,
    VolumeMute
};

// Short symbols over a video that answer the viewer's commands, and a stalled indicator that its owner asks for
// anew every frame (Reset, then ShowStalled while the video waits for data).
class VideoFeedbackOverlay final : public Behaviour
{
    ENGINE_TYPE(VideoFeedbackOverlay, Behaviour)
public:
    Ref<Text> symbolText;             // shows the newest symbol, fading out
    Ref<GameObject> stalledIndicator; // may be none
    float symbolDuration = 0.6f;      // seconds a symbol stays, fading
    float stalledDegreesPerSecond = -180.0f;

    static const char* SymbolOf(VideoFeedback feedback);

    void Trigger(VideoFeedback feedback);
    void Reset();
    void ShowStalled();

    bool StalledShown() const { return _stalled; }
    float SymbolAlpha() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float _symbolLeft = 0.0f;
    bool _stalled = false;
};

} // namespace engine
