#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

// Bars along a timeline: each segment is a [start, end] pair of fractions of the rectangle's width.
class VideoSegmentBars final : public Graphic
{
    ENGINE_TYPE(VideoSegmentBars, Graphic)
public:
    VideoSegmentBars() { raycastTarget = false; }

    // Pairs outside 0..1 are clipped; empty or reversed ones are dropped.
    void SetSegments(std::vector<glm::vec2> segments);
    const std::vector<glm::vec2>& Segments() const { return _segments; }

    void AddQuads(std::vector<UiQuad>& out) const override;

private:
    std::vector<glm::vec2> _segments;
};

} // namespace engine
