/*
 * Switches a movie view between hidden, playing, failed and closed by turning its objects on and
 * off. Nothing is stored here: each call acts on the Parts it is handed, and the pointers in it
 * are checked before use. Prepare comes first, then the outcome of loading picks ShowReady or
 * ShowError, and Close ends a movie. These functions only hide the loading picture, so putting it
 * up is the owner's job.
 */
#include "shell/movies/MovieScreen.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "shell/movies/MoviePlayerUI.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace
{
void SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}
} // namespace

void MovieScreen::Prepare(const Parts& parts)
{
    SetRectSize(parts);
    if (parts.overlay)
        parts.overlay->Setup();
    SetActive(parts.view, false);
    SetActive(parts.loadingImage, false);
    SetActive(parts.errorImage, false);
}

void MovieScreen::SetRectSize(const Parts& parts)
{
    // With no canvas to measure, the display and its background keep the size they had.
    if (!parts.rootCanvas)
        return;
    const glm::vec2 size = parts.rootCanvas->GetRect().Size();
    for (engine::RectTransform* rect : {parts.display, parts.displayBackGround})
        if (rect)
        {
            rect->SetWidth(size.x);
            rect->SetHeight(size.y);
        }
}

void MovieScreen::LogEvent(const engine::VideoPlayer& player, engine::VideoEvent eventType)
{
    engine::Log::Info("MediaPlayer " + player.GetGameObject().Name() +
                      " generated event: " + engine::VideoEventName(eventType));
}

void MovieScreen::ShowError(const Parts& parts, engine::VideoError errorCode)
{
    SetActive(parts.view, false);
    SetActive(parts.loadingImage, false);
    // Without it the loading picture would just vanish and the child would wait for a movie that never comes.
    SetActive(parts.errorImage, true);
    engine::Log::Error(std::string("Error: ") + engine::VideoErrorName(errorCode));
}

void MovieScreen::ShowReady(const Parts& parts)
{
    SetActive(parts.loadingImage, false);
    SetActive(parts.view, true);
    // A missing player still leaves the view shown, but nothing is started.
    if (!parts.player)
        return;
    // Sound and volume are set before the overlay's Init and before Play, so both find the player
    // already unmuted and at PLAY_VOLUME.
    parts.player->SetMuted(false);
    parts.player->SetVolume(PLAY_VOLUME);
    if (parts.overlay)
        parts.overlay->Init();
    parts.player->Play();
}

void MovieScreen::Close(const Parts& parts)
{
    if (parts.player)
        parts.player->Stop();
    SetActive(parts.view, false);
}
