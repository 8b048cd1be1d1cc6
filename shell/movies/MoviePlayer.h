#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/video/VideoBackend.h"

#include <string>

namespace engine
{
class RectTransform;
class VideoPlayer;
} // namespace engine

class MoviePlayerUI;

// A plain movie view: plays a given URL over the whole canvas under the control overlay, with the loading picture
// while it opens.
class MoviePlayer : public engine::Behaviour
{
    ENGINE_TYPE(MoviePlayer, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> _viewObj;
    engine::Ref<engine::VideoPlayer> _mediaPlayer;
    engine::Ref<engine::GameObject> _loadingImage;
    engine::Ref<MoviePlayerUI> _moviePlayerUI;
    engine::Ref<engine::RectTransform> _rootCanvasRect;
    engine::Ref<engine::RectTransform> _displayRect;
    engine::Ref<engine::RectTransform> _displayBackGroundRect;

    engine::VideoPlayer* MediaPlayer() const { return _mediaPlayer.Get(); }

    void Play(const std::string& url);
    void Stop();
    void HandleEvent(engine::VideoPlayer& player, engine::VideoEvent eventType, engine::VideoError errorCode);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnReadyToPlay();
    void OnComplete();

    engine::Ref<engine::VideoPlayer> _subscribed;
};
