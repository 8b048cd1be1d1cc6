/*
 * Turns a button's index into a movie URL, opens it on the video player and lets the player's
 * events decide what follows. Play only begins the opening; the outcome comes later through
 * HandleEvent, which leads to OnReadyToPlay, OnComplete or the error picture. MovieScreen works on
 * the view objects, which are handed to it anew on each call. The menu music follows the same
 * path: Start begins it, OnReadyToPlay stops it and OnComplete brings it back.
 */
#include "shell/movies/AnimeMenuMain.h"

#include "core/audio/AudioManager.h"
#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "shell/movies/MoviePlayerUI.h"
#include "shell/movies/MovieScreen.h"

ENGINE_DEFINE_TYPE(AnimeMenuMain)

namespace
{

struct OfflineText
{
    const char* title;
    const char* message;
};

// Languages other than Japanese and Chinese fall to the English text, so a language added to the
// enum still gets a dialog. The pointers refer to string literals and stay valid after the return.
OfflineText OfflineTextOf(LocalizeSystem::Language language)
{
    switch (language)
    {
    case LocalizeSystem::Language::Japanese:
        return {"再生できません", "インターネットへの\n接続を確認してください"};
    case LocalizeSystem::Language::Chinese:
        return {"不能播放电影", "请确认是否已经连网。"};
    default:
        return {"Can't play the movie.", "Check the internet access."};
    }
}

} // namespace

void AnimeMenuMain::Describe(engine::TypeBuilder<AnimeMenuMain>& type)
{
    // The strings are registered names, separate from the C++ identifiers: renaming a member
    // leaves its registered name as it was.
    type.Field("modalBaseURL", &AnimeMenuMain::modalBaseURL)
        .Field("modalFileNames", &AnimeMenuMain::modalFileNames)
        .Field("buttonSE", &AnimeMenuMain::buttonSE)
        .Field("_viewObj", &AnimeMenuMain::_viewObj)
        .Field("_mediaPlayer", &AnimeMenuMain::_mediaPlayer)
        .Field("_loadingImage", &AnimeMenuMain::_loadingImage)
        .Field("_moviePlayerUI", &AnimeMenuMain::_moviePlayerUI)
        .Field("_rootCanvasRect", &AnimeMenuMain::_rootCanvasRect)
        .Field("_displayRect", &AnimeMenuMain::_displayRect)
        .Field("_displayBackGroundRect", &AnimeMenuMain::_displayBackGroundRect)
        .Field("errorImage", &AnimeMenuMain::errorImage)
        .Operation("Play", &AnimeMenuMain::Play)
        .Operation("Stop", &AnimeMenuMain::Stop)
        .Operation("CancelLoad", &AnimeMenuMain::CancelLoad)
        .Operation("CloseError", &AnimeMenuMain::CloseError)
        .Operation("SetRectSize", &AnimeMenuMain::SetRectSize)
        .Operation("OnComplete", &AnimeMenuMain::OnComplete)
        .Operation("OnReadyToPlay", &AnimeMenuMain::OnReadyToPlay);
}

void AnimeMenuMain::Start()
{
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
    {
        player->events.AddListener(*this, &AnimeMenuMain::HandleEvent);
        // Remembers which player got the listener, so that OnDestroy removes it from that one even
        // if _mediaPlayer has been pointed at another since.
        _subscribed.Reset(player);
    }
    MovieScreen::Prepare({.view = _viewObj.Get(),
                          .loadingImage = _loadingImage.Get(),
                          .errorImage = errorImage.Get(),
                          .overlay = _moviePlayerUI.Get(),
                          .rootCanvas = _rootCanvasRect.Get(),
                          .display = _displayRect.Get(),
                          .displayBackGround = _displayBackGroundRect.Get()});
    PlayMenuMusic();
}

void AnimeMenuMain::OnDestroy()
{
    if (engine::VideoPlayer* player = _subscribed.Get())
        player->events.RemoveListener(*this, &AnimeMenuMain::HandleEvent);
}

void AnimeMenuMain::PlayMenuMusic()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(MENU_BGM, false, MENU_BGM_CHANNEL);
}

void AnimeMenuMain::SetRectSize()
{
    MovieScreen::SetRectSize({.rootCanvas = _rootCanvasRect.Get(),
                              .display = _displayRect.Get(),
                              .displayBackGround = _displayBackGroundRect.Get()});
}

void AnimeMenuMain::Play(int index)
{
    // Comes before any change to the screen, so that without network neither the loading picture
    // appears nor a movie is opened.
    if (engine::DeviceServices::Current().Reachability() == engine::NetworkReachability::NotReachable)
    {
        ShowOfflineDialog();
        return;
    }
    // An error picture left by an earlier movie must go before the loading picture of this one
    // comes up.
    CloseError();
    if (engine::GameObject* loading = _loadingImage.Get())
        loading->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(buttonSE);
    // A negative index is as much beyond the list as one past its end.
    if (index < 0 || static_cast<std::size_t>(index) >= modalFileNames.size())
        return;
    const std::string url = GetURL(index, MOVIE_EXTENSION);
    engine::Log::Info("movie open : " + url);
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
        player->OpenMedia(url, false);
}

void AnimeMenuMain::ShowOfflineDialog() const
{
    const OfflineText text = OfflineTextOf(LocalizeSystem::CurrentLanguage());
    DialogWindow::Show(text.title, text.message, DialogWindow::DefaultOkButtonLabels, DialogWindow::DialogType::OK,
                       nullptr, true);
}

// Joins base address, file name and extension: base "b/", name "clip" and ".mp4" give
// "b/clip.mp4". For the movie at ENGLISH_EDITION_INDEX the language matters too: Japanese gets
// that same form, English and Chinese get "b/clip_en.mp4", and other languages get an empty
// string, as does an index outside the list. The base is used as it stands, so it has to bring its
// own trailing slash.
std::string AnimeMenuMain::GetURL(int index, std::string_view ext) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= modalFileNames.size())
        return {};
    const std::string& name = modalFileNames[static_cast<std::size_t>(index)];
    if (index != ENGLISH_EDITION_INDEX)
        return modalBaseURL + name + std::string(ext);
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return modalBaseURL + name + std::string(ext);
    case LocalizeSystem::Language::English:
    case LocalizeSystem::Language::Chinese:
        return modalBaseURL + name + ENGLISH_EDITION_SUFFIX + std::string(ext);
    default:
        return {};
    }
}

void AnimeMenuMain::HandleEvent(engine::VideoPlayer& player, engine::VideoEvent eventType, engine::VideoError errorCode)
{
    MovieScreen::LogEvent(player, eventType);
    switch (eventType)
    {
    // The music is not touched here: a movie that fails while opening has not reached
    // OnReadyToPlay, so the menu music is still playing.
    case engine::VideoEvent::Error:
        MovieScreen::ShowError(
            {.view = _viewObj.Get(), .loadingImage = _loadingImage.Get(), .errorImage = errorImage.Get()}, errorCode);
        break;
    case engine::VideoEvent::FinishedPlaying:
        OnComplete();
        break;
    case engine::VideoEvent::ReadyToPlay:
        OnReadyToPlay();
        break;
    default:
        break;
    }
}

// The music stops here and not in Play, so it goes on through the loading time and needs no
// restart when the load is cancelled or fails.
void AnimeMenuMain::OnReadyToPlay()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopBGM(MENU_BGM_CHANNEL);
    MovieScreen::ShowReady({.view = _viewObj.Get(),
                            .player = _mediaPlayer.Get(),
                            .loadingImage = _loadingImage.Get(),
                            .overlay = _moviePlayerUI.Get()});
}

// Shared end of a movie, whether it ran out (FinishedPlaying) or was ended through Stop. The view
// is closed before the music starts again.
void AnimeMenuMain::OnComplete()
{
    MovieScreen::Close({.view = _viewObj.Get(), .player = _mediaPlayer.Get()});
    PlayMenuMusic();
}

void AnimeMenuMain::Stop()
{
    OnComplete();
}

void AnimeMenuMain::CancelLoad()
{
    engine::GameObject* loading = _loadingImage.Get();
    // The active loading picture is the sign that a load is under way; without it the call does
    // nothing, so a late or repeated cancel is harmless to what is on the screen.
    if (!loading || !loading->ActiveSelf())
        return;
    loading->SetActive(false);
    if (engine::GameObject* view = _viewObj.Get())
        view->SetActive(false);
    // The media is closed without going through OnComplete, since the menu music was never stopped
    // for a movie that did not become ready.
    if (engine::VideoPlayer* player = _mediaPlayer.Get())
        player->CloseMedia();
    engine::Log::Info("movie load cancelled");
}

void AnimeMenuMain::CloseError()
{
    if (engine::GameObject* error = errorImage.Get())
        error->SetActive(false);
}
