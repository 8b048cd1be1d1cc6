#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <utility>
#include <vector>

namespace engine
{

class VideoPlayer;

// Shows a video player's newest frame in the rectangle, as large as fits with the video's aspect kept (the
// rest stays to whatever lies behind). Nothing is drawn before the first frame has arrived.
class VideoView final : public Graphic
{
    ENGINE_TYPE(VideoView, Graphic)
public:
    Ref<VideoPlayer> player;

    VideoView() { raycastTarget = false; }
    void AddQuads(std::vector<UiQuad>& out) const override;
    // The part of a w x h rectangle (normalised, lower and upper corner) a video of that size fills.
    static std::pair<glm::vec2, glm::vec2> FitArea(float videoWidth, float videoHeight, float width, float height);
};

} // namespace engine
