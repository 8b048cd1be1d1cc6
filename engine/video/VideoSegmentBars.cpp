/*
 * Draws each stored timeline segment as an untextured quad of full height, relying on SetSegments
 * to have cleaned the list.
 */
#include "engine/video/VideoSegmentBars.h"

#include "engine/object/TypeBuilder.h"

#include <glm/common.hpp>

#include <algorithm>
#include <utility>

namespace engine
{

ENGINE_DEFINE_TYPE(VideoSegmentBars)

void VideoSegmentBars::Describe(TypeBuilder<VideoSegmentBars>&) {}

void VideoSegmentBars::SetSegments(std::vector<glm::vec2> segments)
{
    for (glm::vec2& s : segments)
        s = glm::clamp(s, glm::vec2(0.0f), glm::vec2(1.0f));
    // Must follow the clamp: a pair such as [1.2, 1.5] has become [1, 1] by now and is dropped as
    // empty.
    std::erase_if(segments, [](glm::vec2 s) { return !(s.y > s.x); });
    _segments = std::move(segments);
}

void VideoSegmentBars::AddQuads(std::vector<UiQuad>& out) const
{
    for (const glm::vec2 s : _segments)
        AddRectQuad(out, nullptr, {s.x, 0.0f}, {s.y, 1.0f}, glm::vec2(0.0f), glm::vec2(1.0f), DrawnColor());
}

} // namespace engine
