#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/video/VideoFeedbackOverlay.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace engine
{
class Button;
class CanvasGroup;
class EventTrigger;
class Image;
class PointerEventData;
class RectTransform;
class Slider;
class VideoPlayer;
class VideoSegmentBars;
} // namespace engine

class AnimeMenuMain;

// The controls over a playing movie: play and pause, jumps back and forward, a timeline to drag, mute and volume,
// and close. They fade away after a while without input and come back at the next touch or mouse movement; the
// sound fades in after play and out before a pause.
class MoviePlayerUI : public engine::Behaviour
{
    ENGINE_TYPE(MoviePlayerUI, engine::Behaviour)
public:
    static constexpr float AudioFadeDuration = 0.25f; // seconds
    static constexpr float FADE_UP_PER_SECOND = 8.0f;
    static constexpr float FADE_DOWN_PER_SECOND = 3.0f;
    static constexpr float ICON_PER_SECOND = 6.0f;
    static constexpr float TIMELINE_HOVER_SCALE_Y = 2.5f;
    static constexpr float TOP_ROW_INSET = 50.0f;
    static constexpr float TIMELINE_RAISE = 20.0f;
    static constexpr const char* MORPH = "_Morph";
    static constexpr const char* MUTE = "_Mute";
    static constexpr const char* VOLUME = "_Volume";

    // The process's watch on the viewer's input.
    class UserInteraction
    {
    public:
        static constexpr float MOUSE_MOVE_SQUARED = 1e-10f;
        static inline float InactiveTime = 0.0f; // seconds without input

        // Touches down, or a present mouse that moved, scrolled or holds its first button.
        static bool IsUserInputThisFrame();
        static void Reset(); // a fresh start, for tests

    private:
        static inline glm::vec2 _previousMousePos{0.0f};
        static inline std::int64_t _lastInputFrame = -1;
    };

    engine::Ref<engine::VideoPlayer> _mediaPlayer;
    engine::Ref<AnimeMenuMain> _animeMenuMain; // Close stops its movie
    engine::Ref<engine::RectTransform> _rootCanvasRect;
    engine::Ref<engine::RectTransform> _controlRect;
    engine::Ref<engine::RectTransform> _bottomRowRect;
    engine::Ref<engine::RectTransform> _topRowRect;
    engine::Ref<engine::RectTransform> _timeLineRect;
    engine::Ref<engine::RectTransform> _controlBackgroundGradRect;
    engine::Ref<engine::RectTransform> _controlInputBlockerRect;

    float _jumpDeltaTime = 5.0f; // seconds
    bool _autoHide = true;
    float _userInactiveDuration = 1.5f; // seconds
    bool _useAudioFading = true;

    engine::Ref<engine::VideoFeedbackOverlay> _overlayManager; // may be none
    engine::Ref<engine::Slider> _sliderTime;
    engine::Ref<engine::EventTrigger> _videoTouch;
    engine::Ref<engine::CanvasGroup> _controlsGroup;
    engine::Ref<engine::Text> _textTimeDuration;
    engine::Ref<engine::Slider> _sliderVolume;
    engine::Ref<engine::Button> _buttonPlayPause;
    engine::Ref<engine::Button> _buttonVolume;
    engine::Ref<engine::Button> _buttonTimeBack;
    engine::Ref<engine::Button> _buttonTimeForward;
    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::VideoSegmentBars> _segmentsBuffered;
    engine::Ref<engine::VideoSegmentBars> _segmentsProgress;

    // The icons the button materials drive: play shows as "_Morph" goes to 1, pause as it goes to 0; the cross of
    // mute with "_Mute"; the volume level fills with "_Volume". Each may be none.
    engine::Ref<engine::Image> playIcon;
    engine::Ref<engine::Image> pauseIcon;
    engine::Ref<engine::Image> muteIcon;
    engine::Ref<engine::Image> volumeLevelIcon;

    void Setup();
    void Init();

    void TogglePlayPause();
    void SeekRelative(float deltaTime);
    void OnTimeBack() { SeekRelative(-_jumpDeltaTime); }
    void OnTimeForward() { SeekRelative(_jumpDeltaTime); }
    void ToggleMute();
    void OnCloseClick();
    void OnVolumeSliderDrag(engine::PointerEventData* eventData);
    void OnTimeSliderBeginDrag(engine::PointerEventData* eventData);
    void OnTimeSliderDrag(engine::PointerEventData* eventData);
    void OnTimeSliderEndDrag(engine::PointerEventData* eventData);
    void OnTimelineBeginHover(engine::PointerEventData* eventData);
    void OnTimelineEndHover(engine::PointerEventData* eventData);
    void OnVideoPointerUp(engine::PointerEventData* eventData);

    float ControlsFade() const { return _controlsFade; }
    float AudioFade() const { return _audioFade; }
    bool IsAudioFadingUpToPlay() const { return _isAudioFadingUpToPlay; }
    bool IsHoveringOverTimeline() const { return _isHoveringOverTimeline; }
    const engine::Material* PlayPauseMaterial() const { return _playPauseMaterial.get(); }
    const engine::Material* VolumeMaterial() const { return _volumeMaterial.get(); }

protected:
    void Update() override;

private:
    void LayOut();
    void ConnectButtons();
    void ConnectSliders();
    void UpdateControlsVisibility();
    bool CanHideControls() const;
    void FadeUpControls();
    void FadeDownControls();
    void UpdateAudioFading();
    void UpdateIcons();
    void UpdateTimeline(double start, double duration);
    void Feedback(engine::VideoFeedback feedback) const;
    void ApplyAudioVolume();

    bool _setUp = false;
    bool _wasPlayingBeforeTimelineDrag = false;
    float _controlsFade = 1.0f;
    std::shared_ptr<engine::Material> _playPauseMaterial;
    std::shared_ptr<engine::Material> _volumeMaterial;
    float _audioVolume = 1.0f;
    float _audioFade = 0.0f;
    bool _isAudioFadingUpToPlay = true;
    float _audioFadeTime = 0.0f;
    bool _isHoveringOverTimeline = false;
};
