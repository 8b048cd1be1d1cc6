/*
 * Plays one URL at a time in a movie view and reacts to the video player's events. Play shows the
 * loading picture and begins the opening; HandleEvent later passes control to OnReadyToPlay,
 * OnComplete or MovieScreen's error display. It shares the music track and channel of
 * AnimeMenuMain, silencing them when a movie is ready and starting them again when it ends.
 */
#include "shell/movies/MoviePlayer.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "shell/movies/AnimeMenuMain.h"
#include "shell/movies/MoviePlayerUI.h"
#include "shell/movies/MovieScreen.h"

ENGINE_DEFINE_TYPE(MoviePlayer)

void MoviePlayer::Describe(engine::TypeBuilder<MoviePlayer>& type)
{
    type.Field("_viewObj", &MoviePlayer::_viewObj)
        .Field("_mediaPlayer", &MoviePlayer::_mediaPlayer)
        .Field("_loadingImage", &MoviePlayer::_loadingImage)
        .Field("_moviePlayerUI", &MoviePlayer::_moviePlayerUI)
        .Field("_rootCanvasRect", &MoviePlayer::_rootCanvasRect)
        .Field("_displayRect", &MoviePlayer::_displayRect)
        .Field("_displayBackGroundRect", &MoviePlayer::_displayBackGroundRect)
        .Operation("Play", &MoviePlayer::Play)
        .Operation("Stop", &MoviePlayer::Stop);
}

void MoviePlayer::Start()
{
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
    {
        player->events.AddListener(*this, &MoviePlayer::HandleEvent);
        // OnDestroy unsubscribes through this reference, so the listener leaves the player it was
        // added to even if _mediaPlayer has changed.
        _subscribed.Reset(player);
    }
    MovieScreen::Prepare({.view = _viewObj.Get(),
                          .loadingImage = _loadingImage.Get(),
                          .overlay = _moviePlayerUI.Get(),
                          .rootCanvas = _rootCanvasRect.Get(),
                          .display = _displayRect.Get(),
                          .displayBackGround = _displayBackGroundRect.Get()});
}

void MoviePlayer::OnDestroy()
{
    if (engine::VideoPlayer* player = _subscribed.Get())
        player->events.RemoveListener(*this, &MoviePlayer::HandleEvent);
}

// Returns while the movie is still opening; the loading picture stays up until an event arrives.
// The URL is passed on as given, with no check of the network.
void MoviePlayer::Play(const std::string& url)
{
    if (engine::GameObject* loading = _loadingImage.Get())
        loading->SetActive(true);
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
        player->OpenMedia(url, false);
}

void MoviePlayer::Stop()
{
    OnComplete();
}

void MoviePlayer::HandleEvent(engine::VideoPlayer& player, engine::VideoEvent eventType, engine::VideoError errorCode)
{
    MovieScreen::LogEvent(player, eventType);
    // An error ends here without a call to OnComplete, and this view has no error picture to hand
    // over. Event types other than these three are only logged.
    if (eventType == engine::VideoEvent::Error)
        MovieScreen::ShowError({.view = _viewObj.Get(), .loadingImage = _loadingImage.Get()}, errorCode);
    else if (eventType == engine::VideoEvent::FinishedPlaying)
        OnComplete();
    else if (eventType == engine::VideoEvent::ReadyToPlay)
        OnReadyToPlay();
}

// The channel must be the one the menu music was started on, hence the constant from
// AnimeMenuMain.
void MoviePlayer::OnReadyToPlay()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopBGM(AnimeMenuMain::MENU_BGM_CHANNEL);
    MovieScreen::ShowReady({.view = _viewObj.Get(),
                            .player = _mediaPlayer.Get(),
                            .loadingImage = _loadingImage.Get(),
                            .overlay = _moviePlayerUI.Get()});
}

// Reached from FinishedPlaying and from Stop alike, so both ways of ending a movie close the view
// and bring the menu music back.
void MoviePlayer::OnComplete()
{
    MovieScreen::Close({.view = _viewObj.Get(), .player = _mediaPlayer.Get()});
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(AnimeMenuMain::MENU_BGM, false, AnimeMenuMain::MENU_BGM_CHANNEL);
}
