#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/video/VideoBackend.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class RectTransform;
class VideoPlayer;
} // namespace engine

class MoviePlayerUI;

// The movie menu: each button streams one short movie from the configured address. The menu's music plays while
// no movie does; without network a dialog says that the movie cannot be played.
class AnimeMenuMain : public engine::Behaviour
{
    ENGINE_TYPE(AnimeMenuMain, engine::Behaviour)
public:
    static constexpr const char* MENU_BGM = "BGM_top";
    static constexpr int MENU_BGM_CHANNEL = 0;
    static constexpr int ENGLISH_EDITION_INDEX = 4; // the one movie with its own English edition
    static constexpr const char* ENGLISH_EDITION_SUFFIX = "_en";
    static constexpr const char* MOVIE_EXTENSION = ".mp4";

    std::string modalBaseURL;
    std::vector<std::string> modalFileNames;
    std::shared_ptr<engine::AudioClip> buttonSE;
    engine::Ref<engine::GameObject> _viewObj;
    engine::Ref<engine::VideoPlayer> _mediaPlayer;
    engine::Ref<engine::GameObject> _loadingImage;
    engine::Ref<MoviePlayerUI> _moviePlayerUI;
    engine::Ref<engine::RectTransform> _rootCanvasRect;
    engine::Ref<engine::RectTransform> _displayRect;
    engine::Ref<engine::RectTransform> _displayBackGroundRect;
    engine::Ref<engine::GameObject> errorImage; // shown when a movie cannot be played, until tapped or the next play

    void Play(int index);
    void Stop();
    // Back while a movie loads: the load stops at once, whatever the server does.
    void CancelLoad();
    void CloseError();
    std::string GetURL(int index, std::string_view ext) const;
    void SetRectSize();
    void OnComplete();
    void OnReadyToPlay();
    void HandleEvent(engine::VideoPlayer& player, engine::VideoEvent eventType, engine::VideoError errorCode);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowOfflineDialog() const;
    static void PlayMenuMusic();

    engine::Ref<engine::VideoPlayer> _subscribed;
};
