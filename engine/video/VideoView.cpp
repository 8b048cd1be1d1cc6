/*
 * Draws a player's texture as a single quad, centred and with its aspect kept. AddQuads takes the
 * sizes of the texture and the rectangle afresh on each call, so a new video size or layout needs
 * no notification.
 */
#include "engine/video/VideoView.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace engine
{

ENGINE_DEFINE_TYPE(VideoView)

void VideoView::Describe(TypeBuilder<VideoView>& type)
{
    type.Field("player", &VideoView::player);
}

std::pair<glm::vec2, glm::vec2> VideoView::FitArea(float videoWidth, float videoHeight, float width, float height)
{
    // Without a positive size there is no aspect to divide by, so the whole area is returned.
    if (videoWidth <= 0.0f || videoHeight <= 0.0f || width <= 0.0f || height <= 0.0f)
        return {glm::vec2(0.0f), glm::vec2(1.0f)};
    const float videoAspect = videoWidth / videoHeight;
    const float aspect = width / height;
    if (videoAspect >= aspect)
    {
        // A 16:9 video in a 400 x 300 rectangle gets a share of 0.75 and fills the height from
        // 0.125 to 0.875.
        const float share = aspect / videoAspect;
        return {{0.0f, 0.5f - share * 0.5f}, {1.0f, 0.5f + share * 0.5f}};
    }
    const float share = videoAspect / aspect;
    return {{0.5f - share * 0.5f, 0.0f}, {0.5f + share * 0.5f, 1.0f}};
}

void VideoView::AddQuads(std::vector<UiQuad>& out) const
{
    const VideoPlayer* source = player.Get();
    const RectTransform* rect = GetRectTransform();
    if (!source || !rect)
        return;
    std::shared_ptr<Texture> frame = source->SharedVideoTexture();
    if (!frame || frame->Width() <= 0 || frame->Height() <= 0)
        return;
    const Rect r = rect->GetRect();
    const auto [from, to] =
        FitArea(static_cast<float>(frame->Width()), static_cast<float>(frame->Height()), r.Size().x, r.Size().y);
    AddRectQuad(out, std::move(frame), from, to, glm::vec2(0.0f), glm::vec2(1.0f), DrawnColor());
}

} // namespace engine
