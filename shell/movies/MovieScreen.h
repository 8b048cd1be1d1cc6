#pragma once

#include "engine/video/VideoBackend.h"

namespace engine
{
class GameObject;
class RectTransform;
class VideoPlayer;
} // namespace engine

class MoviePlayerUI;

// What the movie menu and the plain movie view share: the view over the whole canvas, the loading picture and
// the control overlay, and how the player's events move them between loading, playing and closed.
class MovieScreen
{
public:
    static constexpr float PLAY_VOLUME = 0.5f;

    struct Parts
    {
        engine::GameObject* view = nullptr;
        engine::VideoPlayer* player = nullptr;
        engine::GameObject* loadingImage = nullptr;
        engine::GameObject* errorImage = nullptr; // tells the child the movie could not be played
        MoviePlayerUI* overlay = nullptr;
        engine::RectTransform* rootCanvas = nullptr;
        engine::RectTransform* display = nullptr;
        engine::RectTransform* displayBackGround = nullptr;
    };

    // Just before the first frame: the view takes the canvas's size, the overlay is set up, view and loading
    // picture are hidden.
    static void Prepare(const Parts& parts);
    static void SetRectSize(const Parts& parts);
    static void LogEvent(const engine::VideoPlayer& player, engine::VideoEvent eventType);
    // An error hides the view and the loading picture and is logged; the owner decides about the music.
    static void ShowError(const Parts& parts, engine::VideoError errorCode);
    static void ShowReady(const Parts& parts);
    static void Close(const Parts& parts);
};
