/*
 * Drives the control overlay of a movie: its buttons and sliders act on the video player, and
 * Update mirrors the player's state back into icons, clock text and timeline. Setup connects the
 * controls once, while Init resets the sound fade and takes over the player's volume. Handlers and
 * Update meet in a few shared fields: _audioFade and _audioVolume together make the player's
 * volume, _isHoveringOverTimeline keeps Update from moving a slider the user holds, and
 * UserInteraction measures how long nobody has touched anything, which decides when the controls
 * fade.
 */
#include "shell/movies/MoviePlayerUI.h"

#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSegmentBars.h"
#include "shell/movies/AnimeMenuMain.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

ENGINE_DEFINE_TYPE(MoviePlayerUI)

void MoviePlayerUI::Describe(engine::TypeBuilder<MoviePlayerUI>& type)
{
    type.Field("_mediaPlayer", &MoviePlayerUI::_mediaPlayer)
        .Field("_animeMenuMain", &MoviePlayerUI::_animeMenuMain)
        .Field("_rootCanvasRect", &MoviePlayerUI::_rootCanvasRect)
        .Field("_controlRect", &MoviePlayerUI::_controlRect)
        .Field("_bottomRowRect", &MoviePlayerUI::_bottomRowRect)
        .Field("_topRowRect", &MoviePlayerUI::_topRowRect)
        .Field("_timeLineRect", &MoviePlayerUI::_timeLineRect)
        .Field("_controlBackgroundGradRect", &MoviePlayerUI::_controlBackgroundGradRect)
        .Field("_controlInputBlockerRect", &MoviePlayerUI::_controlInputBlockerRect)
        .Field("_jumpDeltaTime", &MoviePlayerUI::_jumpDeltaTime)
        .Field("_autoHide", &MoviePlayerUI::_autoHide)
        .Field("_userInactiveDuration", &MoviePlayerUI::_userInactiveDuration)
        .Field("_useAudioFading", &MoviePlayerUI::_useAudioFading)
        .Field("_overlayManager", &MoviePlayerUI::_overlayManager)
        .Field("_sliderTime", &MoviePlayerUI::_sliderTime)
        .Field("_videoTouch", &MoviePlayerUI::_videoTouch)
        .Field("_controlsGroup", &MoviePlayerUI::_controlsGroup)
        .Field("_textTimeDuration", &MoviePlayerUI::_textTimeDuration)
        .Field("_sliderVolume", &MoviePlayerUI::_sliderVolume)
        .Field("_buttonPlayPause", &MoviePlayerUI::_buttonPlayPause)
        .Field("_buttonVolume", &MoviePlayerUI::_buttonVolume)
        .Field("_buttonTimeBack", &MoviePlayerUI::_buttonTimeBack)
        .Field("_buttonTimeForward", &MoviePlayerUI::_buttonTimeForward)
        .Field("_buttonClose", &MoviePlayerUI::_buttonClose)
        .Field("_segmentsBuffered", &MoviePlayerUI::_segmentsBuffered)
        .Field("_segmentsProgress", &MoviePlayerUI::_segmentsProgress)
        .Field("playIcon", &MoviePlayerUI::playIcon)
        .Field("pauseIcon", &MoviePlayerUI::pauseIcon)
        .Field("muteIcon", &MoviePlayerUI::muteIcon)
        .Field("volumeLevelIcon", &MoviePlayerUI::volumeLevelIcon)
        .Operation("Setup", &MoviePlayerUI::Setup)
        .Operation("Init", &MoviePlayerUI::Init)
        .Operation("TogglePlayPause", &MoviePlayerUI::TogglePlayPause)
        .Operation("OnTimeBack", &MoviePlayerUI::OnTimeBack)
        .Operation("OnTimeForward", &MoviePlayerUI::OnTimeForward)
        .Operation("ToggleMute", &MoviePlayerUI::ToggleMute)
        .Operation("OnCloseClick", &MoviePlayerUI::OnCloseClick);
}

// Tells whether the user did something in the current frame. A positive answer is remembered by
// frame number, because the stored mouse position is updated at once and a second call in the same
// frame would no longer see the movement.
bool MoviePlayerUI::UserInteraction::IsUserInputThisFrame()
{
    const std::int64_t frame = engine::Time::frameCount();
    if (_lastInputFrame == frame)
        return true;
    bool input = engine::Input::TouchSupported() && engine::Input::TouchCount() > 0;
    const glm::vec2 mouse(engine::Input::MousePosition());
    if (!input && engine::Input::MousePresent())
    {
        const glm::vec2 moved = mouse - _previousMousePos;
        const glm::vec2 scroll = engine::Input::MouseScrollDelta();
        // The squared distance is compared, which spares a square root: a move of (3, 4) counts as
        // 25. The stored position changes only on input, so several small moves add up until they
        // pass the threshold.
        input = glm::dot(moved, moved) >= MOUSE_MOVE_SQUARED || scroll.x != 0.0f || scroll.y != 0.0f ||
                engine::Input::GetMouseButton(0);
    }
    if (input)
    {
        _previousMousePos = mouse;
        _lastInputFrame = frame;
    }
    return input;
}

// No frame has the number -1, so nothing counts as already seen. With the stored position at the
// origin, a mouse that is well away from it registers as moved at the next check.
void MoviePlayerUI::UserInteraction::Reset()
{
    InactiveTime = 0.0f;
    _previousMousePos = glm::vec2(0.0f);
    _lastInputFrame = -1;
}

void MoviePlayerUI::Setup()
{
    // A second run would register all the handlers again, so that one click could act twice.
    if (_setUp)
        return;
    _setUp = true;
    LayOut();
    ConnectButtons();
    ConnectSliders();
}

// Places the rows from the canvas height, measured from the middle, so the canvas must have its
// size by now. At a height of 1080 the bottom row goes to -540 and the top row to 540 less
// TOP_ROW_INSET.
void MoviePlayerUI::LayOut()
{
    const engine::RectTransform* root = _rootCanvasRect.Get();
    if (!root)
        return;
    const glm::vec2 canvas = root->GetRect().Size();
    const float h = canvas.y;
    const auto placeY = [](engine::RectTransform* rect, float y)
    {
        if (rect)
            rect->SetAnchoredPosition({rect->anchoredPosition.x, y});
    };
    if (engine::RectTransform* control = _controlRect.Get())
        control->SetSizeDelta(canvas);
    placeY(_topRowRect.Get(), h * 0.5f - TOP_ROW_INSET);
    placeY(_bottomRowRect.Get(), -h * 0.5f);
    const float bottomRowHeight = _bottomRowRect ? _bottomRowRect->GetRect().Size().y : 0.0f;
    // Puts the timeline on top of the bottom row: with a height of 1080 and a row of 100 it lies
    // at -440 plus TIMELINE_RAISE. A missing bottom row counts as height 0.
    const float timelineY = bottomRowHeight - h * 0.5f + TIMELINE_RAISE;
    placeY(_timeLineRect.Get(), timelineY);
    placeY(_controlInputBlockerRect.Get(), timelineY);
    placeY(_controlBackgroundGradRect.Get(), -h * 0.5f);
}

void MoviePlayerUI::ConnectButtons()
{
    if (engine::Button* button = _buttonPlayPause.Get())
        button->onClick.listeners.AddListener(*this, &MoviePlayerUI::TogglePlayPause);
    if (engine::Button* button = _buttonTimeBack.Get())
        button->onClick.listeners.AddListener(*this, &MoviePlayerUI::OnTimeBack);
    if (engine::Button* button = _buttonTimeForward.Get())
        button->onClick.listeners.AddListener(*this, &MoviePlayerUI::OnTimeForward);
    if (engine::Button* button = _buttonVolume.Get())
        button->onClick.listeners.AddListener(*this, &MoviePlayerUI::ToggleMute);
    if (engine::Button* button = _buttonClose.Get())
        button->onClick.listeners.AddListener(*this, &MoviePlayerUI::OnCloseClick);
    // Each overlay fades its own icons, so a second player on the screen keeps its own look.
    _playPauseMaterial = std::make_shared<engine::Material>("PlayPause (Instance)");
    // The starting values match a playing, unmuted movie at full volume. UpdateIcons reads MORPH
    // and MUTE back each frame, so the materials also hold the state of the icon fades.
    _playPauseMaterial->SetFloat(MORPH, 0.0f);
    _volumeMaterial = std::make_shared<engine::Material>("Volume (Instance)");
    _volumeMaterial->SetFloat(MUTE, 0.0f);
    _volumeMaterial->SetFloat(VOLUME, 1.0f);
}

// The handlers listen to pointer events and not to value changes, so only the user's hand seeks or
// sets the volume. Down is connected as well as Drag, because a plain tap on a slider has to work
// too.
void MoviePlayerUI::ConnectSliders()
{
    using Kind = engine::PointerEventKind;
    if (engine::Slider* slider = _sliderTime.Get())
        if (auto* relay = slider->GetComponent<engine::EventTrigger>())
        {
            relay->Entry(Kind::Down).listeners.AddListener(*this, &MoviePlayerUI::OnTimeSliderBeginDrag);
            relay->Entry(Kind::Drag).listeners.AddListener(*this, &MoviePlayerUI::OnTimeSliderDrag);
            relay->Entry(Kind::Up).listeners.AddListener(*this, &MoviePlayerUI::OnTimeSliderEndDrag);
            relay->Entry(Kind::Enter).listeners.AddListener(*this, &MoviePlayerUI::OnTimelineBeginHover);
            relay->Entry(Kind::Exit).listeners.AddListener(*this, &MoviePlayerUI::OnTimelineEndHover);
        }
    if (engine::EventTrigger* relay = _videoTouch.Get())
        relay->Entry(Kind::Up).listeners.AddListener(*this, &MoviePlayerUI::OnVideoPointerUp);
    if (engine::Slider* slider = _sliderVolume.Get())
        if (auto* relay = slider->GetComponent<engine::EventTrigger>())
        {
            relay->Entry(Kind::Down).listeners.AddListener(*this, &MoviePlayerUI::OnVolumeSliderDrag);
            relay->Entry(Kind::Drag).listeners.AddListener(*this, &MoviePlayerUI::OnVolumeSliderDrag);
        }
}

// Sets the fade to its silent start, from which UpdateAudioFading raises it. The player's volume
// is read first as the user's level, since ApplyAudioVolume will later overwrite it with the faded
// value.
void MoviePlayerUI::Init()
{
    _audioFade = 0.0f;
    _isAudioFadingUpToPlay = true;
    _audioFadeTime = 0.0f;
    _audioVolume = _mediaPlayer ? _mediaPlayer->Volume() : 1.0f;
    if (engine::Slider* slider = _sliderVolume.Get())
        slider->SetValueWithoutNotify(_audioVolume);
}

void MoviePlayerUI::Feedback(engine::VideoFeedback feedback) const
{
    if (engine::VideoFeedbackOverlay* overlay = _overlayManager.Get())
        overlay->Trigger(feedback);
}

// Pauses or resumes, provided the player can be controlled. With audio fading, a pause is only
// requested here and UpdateAudioFading carries it out at the end of the fade; a resume starts the
// player at once and lets the sound rise.
void MoviePlayerUI::TogglePlayPause()
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player || !player->HasControl())
        return;
    const bool playing = player->IsPlaying();
    if (_useAudioFading && player->HasAudio())
    {
        if (playing)
        {
            Feedback(engine::VideoFeedback::Pause);
            _isAudioFadingUpToPlay = false; // the pause comes when the sound has faded out
        }
        else
        {
            _isAudioFadingUpToPlay = true;
            Feedback(engine::VideoFeedback::Play);
            player->Play();
        }
        // Restarts the fade clock for either direction; UpdateAudioFading advances it from 0 to
        // AudioFadeDuration.
        _audioFadeTime = 0.0f;
        return;
    }
    if (playing)
    {
        Feedback(engine::VideoFeedback::Pause);
        player->Pause();
    }
    else
    {
        Feedback(engine::VideoFeedback::Play);
        player->Play();
    }
}

// Moves by deltaTime seconds, backwards when negative, and stays within the timeline: in a range
// from 0 to 60, going 10 forward from 55 ends at 60. The range may start above 0, so its start is
// part of both limits.
void MoviePlayerUI::SeekRelative(float deltaTime)
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player || !player->HasControl())
        return;
    const engine::VideoTimeRange range = player->TimelineRange();
    const double target =
        std::clamp(player->CurrentTime() + static_cast<double>(deltaTime), range.start, range.start + range.duration);
    player->Seek(target);
    Feedback(deltaTime > 0.0f ? engine::VideoFeedback::SeekForward : engine::VideoFeedback::SeekBack);
}

void MoviePlayerUI::ToggleMute()
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player)
        return;
    const bool mute = !player->Muted();
    player->SetMuted(mute);
    Feedback(mute ? engine::VideoFeedback::VolumeMute : engine::VideoFeedback::VolumeUp);
}

void MoviePlayerUI::OnCloseClick()
{
    if (AnimeMenuMain* menu = _animeMenuMain.Get())
        menu->Stop();
}

// Keeps the user's level apart from the fade: a level of 0.8 halfway through a fade gives 0.4, and
// the level itself survives for the next fade.
void MoviePlayerUI::ApplyAudioVolume()
{
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
        player->SetVolume(_audioFade * _audioVolume);
}

void MoviePlayerUI::OnVolumeSliderDrag(engine::PointerEventData*)
{
    if (!_sliderVolume)
        return;
    _audioVolume = _sliderVolume->Value();
    ApplyAudioVolume();
}

// The movie pauses while the user drags, and its earlier state is kept so that OnTimeSliderEndDrag
// resumes only what was playing. The state has to be read before the pause. The first seek follows
// at once, so pressing the slider already jumps.
void MoviePlayerUI::OnTimeSliderBeginDrag(engine::PointerEventData* eventData)
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player || !player->HasControl())
        return;
    _wasPlayingBeforeTimelineDrag = player->IsPlaying();
    if (_wasPlayingBeforeTimelineDrag)
        player->Pause();
    OnTimeSliderDrag(eventData);
}

void MoviePlayerUI::OnTimeSliderDrag(engine::PointerEventData*)
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player || !player->HasControl() || !_sliderTime)
        return;
    const engine::VideoTimeRange range = player->TimelineRange();
    // The slider runs from 0 to 1 over the timeline: at 0.25 in a range that starts at 10 and
    // lasts 40, the target is 20.
    player->Seek(range.start + range.duration * static_cast<double>(_sliderTime->Value()));
    // Stops UpdateTimeline from pulling the slider back to the playback position while the user
    // moves it.
    _isHoveringOverTimeline = true;
}

void MoviePlayerUI::OnTimeSliderEndDrag(engine::PointerEventData*)
{
    if (!_wasPlayingBeforeTimelineDrag)
        return;
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
        player->Play();
    // Cleared so that a later release without a new drag does not start a paused movie.
    _wasPlayingBeforeTimelineDrag = false;
}

// Makes the bar taller under the pointer and holds the slider still; OnTimelineEndHover undoes
// both. Events without a valid raycast hit are ignored.
void MoviePlayerUI::OnTimelineBeginHover(engine::PointerEventData* eventData)
{
    if (!eventData || !eventData->pointerCurrentRaycast.IsValid())
        return;
    _isHoveringOverTimeline = true;
    if (_sliderTime)
        _sliderTime->GetTransform().SetLocalScale({1.0f, TIMELINE_HOVER_SCALE_Y, 1.0f});
}

void MoviePlayerUI::OnTimelineEndHover(engine::PointerEventData*)
{
    _isHoveringOverTimeline = false;
    if (_sliderTime)
        _sliderTime->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// A tap on the picture toggles playback only while the controls are at least half visible. Alpha
// is the fifth power of the fade, so that means a fade of about 0.87 or more; a tap on hidden
// controls merely brings them up.
void MoviePlayerUI::OnVideoPointerUp(engine::PointerEventData*)
{
    const engine::CanvasGroup* group = _controlsGroup.Get();
    if (group && group->alpha >= 0.5f && group->GetGameObject().ActiveSelf())
        TogglePlayPause();
}

// Runs the visibility and the sound fade even before the player can be controlled. The rest reads
// times and state from the player and waits for HasControl.
void MoviePlayerUI::Update()
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player)
        return;
    UpdateControlsVisibility();
    UpdateAudioFading();
    if (!player->HasControl())
        return;
    const engine::VideoTimeRange range = player->TimelineRange();
    if (engine::VideoFeedbackOverlay* overlay = _overlayManager.Get())
    {
        // The overlay is reset each frame and the stalled sign set again only if it still applies,
        // so it vanishes by itself when playback goes on.
        overlay->Reset();
        if (player->IsStalled())
            overlay->ShowStalled();
    }
    UpdateIcons();
    // The position is counted from the start of the range, so a timeline that begins at 10 shows
    // zero there.
    if (engine::Text* text = _textTimeDuration.Get())
        text->text = engine::VideoPlayer::ClockText(player->CurrentTime() - range.start) + " / " +
                     engine::VideoPlayer::ClockText(range.duration);
    if (!_useAudioFading && _sliderVolume)
        _sliderVolume->SetValueWithoutNotify(_audioVolume);
    UpdateTimeline(range.start, range.duration);
}

// Input or a reason to keep the controls sets the idle time back to 0. Otherwise it grows, and the
// controls begin to fade once it reaches _userInactiveDuration. It counts in unscaled time, so a
// changed time scale does not alter the wait, while the fades themselves use scaled time.
void MoviePlayerUI::UpdateControlsVisibility()
{
    if (UserInteraction::IsUserInputThisFrame() || !CanHideControls())
    {
        UserInteraction::InactiveTime = 0.0f;
        FadeUpControls();
        return;
    }
    UserInteraction::InactiveTime += engine::Time::unscaledDeltaTime();
    if (UserInteraction::InactiveTime >= _userInactiveDuration)
        FadeDownControls();
    else
        FadeUpControls();
}

bool MoviePlayerUI::CanHideControls() const
{
    if (!_autoHide)
        return false;
    // Without a mouse nothing can rest on the controls, so the idle time alone decides.
    if (!engine::Input::MousePresent())
        return true;
    // A mouse resting on a row of controls keeps them; elsewhere on the movie it does not.
    const glm::vec2 mouse(engine::Input::MousePosition());
    for (const engine::RectTransform* row : {_topRowRect.Get(), _bottomRowRect.Get(), _timeLineRect.Get()})
    {
        // A row that is not on the screen must not hold the controls up.
        if (!row || !row->GetGameObject().ActiveInHierarchy())
            continue;
        engine::Canvas* canvas = row->GetGameObject().GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
        if (row->ContainsScreenPoint(mouse, camera))
            return false;
    }
    return true;
}

void MoviePlayerUI::FadeUpControls()
{
    engine::CanvasGroup* group = _controlsGroup.Get();
    if (!group)
        return;
    // FadeDownControls switches the group off at the end, so it has to be active again before its
    // alpha can show.
    if (!group->GetGameObject().ActiveSelf())
        group->GetGameObject().SetActive(true);
    _controlsFade = std::min(1.0f, _controlsFade + FADE_UP_PER_SECOND * engine::Time::deltaTime());
    // The fade moves evenly, but its fifth power is shown: 0.5 gives an alpha of about 0.03 and
    // 0.9 about 0.59. The controls thus appear late in the fade up and vanish early in the fade
    // down.
    group->alpha = std::pow(_controlsFade, 5.0f);
}

void MoviePlayerUI::FadeDownControls()
{
    engine::CanvasGroup* group = _controlsGroup.Get();
    if (!group || !group->GetGameObject().ActiveSelf())
        return;
    _controlsFade = std::max(0.0f, _controlsFade - FADE_DOWN_PER_SECOND * engine::Time::deltaTime());
    group->alpha = std::pow(_controlsFade, 5.0f);
    // The fade is held at 0 from below, and the fifth power of 0 is 0, so this point is reached
    // exactly. Later calls return at the top while the group is off.
    if (group->alpha <= 0.0f)
        group->GetGameObject().SetActive(false);
}

// Advances the fade clock and turns it into volume. It uses the player unchecked, so it may only
// be called after Update has found one.
void MoviePlayerUI::UpdateAudioFading()
{
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (_audioFadeTime < AudioFadeDuration)
    {
        _audioFadeTime = std::clamp(_audioFadeTime + engine::Time::deltaTime(), 0.0f, AudioFadeDuration);
        // The delayed pause from TogglePlayPause. The clock then stands at its limit and the outer
        // condition fails, so the pause is given once per fade.
        if (_audioFadeTime >= AudioFadeDuration && !_isAudioFadingUpToPlay)
            player->Pause();
    }
    if (player->IsPlaying())
    {
        _audioFade = std::clamp(_audioFadeTime / AudioFadeDuration, 0.0f, 1.0f);
        // Falling is the mirror of rising: a quarter of the way through, the factor is 0.25 on the
        // way up and 0.75 on the way down.
        if (!_isAudioFadingUpToPlay)
            _audioFade = 1.0f - _audioFade;
        ApplyAudioVolume();
    }
}

void MoviePlayerUI::UpdateIcons()
{
    const engine::VideoPlayer* player = _mediaPlayer.Get();
    const float step = ICON_PER_SECOND * engine::Time::deltaTime();
    // Moves a value one step towards its target without overshooting: from 0.9 to 1 with a step of
    // 0.25 the sum 1.15 is cut to 1. At the target both limits are equal, so the value stays.
    const auto toward = [step](float value, float target) {
        return std::clamp(value < target ? value + step : value - step, std::min(value, target),
                          std::max(value, target));
    };
    if (_playPauseMaterial)
    {
        // MORPH goes to 0 while playing and to 1 while paused. The two icons use it in opposite
        // ways, so one fades in as the other fades out and the button always offers the action
        // that comes next.
        const float morph = toward(_playPauseMaterial->GetFloat(MORPH), player->IsPlaying() ? 0.0f : 1.0f);
        _playPauseMaterial->SetFloat(MORPH, morph);
        if (playIcon)
            playIcon->color.a = morph;
        if (pauseIcon)
            pauseIcon->color.a = 1.0f - morph;
    }
    if (_volumeMaterial)
    {
        const float mute = toward(_volumeMaterial->GetFloat(MUTE), player->Muted() ? 1.0f : 0.0f);
        _volumeMaterial->SetFloat(MUTE, mute);
        // The user's level is shown and not the faded one, so the icon does not move during a
        // sound fade.
        _volumeMaterial->SetFloat(VOLUME, _audioVolume);
        if (muteIcon)
            muteIcon->color.a = mute;
        if (volumeLevelIcon)
            volumeLevelIcon->fillAmount = _audioVolume;
    }
}

// Shows times as fractions of the timeline: with start 10 and duration 40, time 20 becomes 0.25. A
// duration of 0 would divide by zero, so it puts the slider at 0 and leaves both bars empty.
void MoviePlayerUI::UpdateTimeline(double start, double duration)
{
    const engine::VideoPlayer* player = _mediaPlayer.Get();
    const double current = player->CurrentTime();
    if (_sliderTime && !_isHoveringOverTimeline)
        _sliderTime->SetValueWithoutNotify(
            duration > 0.0 ? static_cast<float>(std::clamp((current - start) / duration, 0.0, 1.0)) : 0.0f);
    const std::vector<engine::VideoTimeRange> buffered = player->BufferedRanges();
    const bool none = duration <= 0.0 || buffered.empty();
    const auto fraction = [start, duration](double t) { return static_cast<float>((t - start) / duration); };
    if (engine::VideoSegmentBars* bars = _segmentsBuffered.Get())
    {
        std::vector<glm::vec2> segments;
        // Ranges that reach beyond the timeline are cut to it: with start 10 and duration 40, a
        // range from 5 to 30 becomes 0 to 0.5.
        if (!none)
            for (const engine::VideoTimeRange& r : buffered)
                segments.emplace_back(std::max(0.0f, fraction(r.start)),
                                      std::min(1.0f, fraction(r.start + r.duration)));
        bars->SetSegments(std::move(segments));
    }
    if (engine::VideoSegmentBars* bars = _segmentsProgress.Get())
    {
        std::vector<glm::vec2> segments;
        if (!none)
        {
            // The progress bar begins at the earliest buffered time and ends at the playback
            // position. The smallest start is searched for, so the ranges need not be in order.
            double earliest = buffered.front().start;
            for (const engine::VideoTimeRange& r : buffered)
                earliest = std::min(earliest, r.start);
            segments.emplace_back(std::max(0.0f, fraction(earliest)), std::min(1.0f, fraction(current)));
        }
        bars->SetSegments(std::move(segments));
    }
}
