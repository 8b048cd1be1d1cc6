#pragma once

namespace engine
{

class RenderBackend;

// Drawn over every camera of the screen, in screen pixels (screen-space overlay canvases). Overlays of an
// active object draw in increasing order.
class ScreenOverlay
{
public:
    virtual ~ScreenOverlay() = default;
    virtual bool DrawsOverlay() const = 0;
    virtual int OverlayOrder() const = 0;
    virtual void DrawOverlay(RenderBackend& backend) const = 0;
};

} // namespace engine
