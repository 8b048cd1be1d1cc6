#pragma once

#include "engine/object/Ref.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/FrameSystem.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Camera;
class Renderer;
class ScreenOverlay;

// The frame's drawing step: works out which renderers each camera sees (raising the visibility notifications),
// then draws the cameras in depth order, texture targets first, through the backend.
class RenderSystem final : public FrameSystem
{
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Draw() override;

    RenderBackend& Backend() { return *_backend; }
    // The next drawing keeps a copy of the screen (the script's screenshots, --screenshot, ReadPixels).
    void RequestScreenCapture() { _captureRequested = true; }
    // The screen as last captured, row 0 at the bottom; null before the first capture.
    std::shared_ptr<Texture> ScreenCapture() const { return _capture; }
    int DrawnRendererCount() const { return _drawnRenderers; } // over all cameras, last drawing

    // Renderers a camera draws, in drawing order (render queue, sorting layer, order, distance).
    static std::vector<Renderer*> SortedFor(const Camera& camera, const std::vector<Renderer*>& renderers);

private:
    // What the drawing needs from the live components, in the order FindObjectsOfType gives them.
    struct Found
    {
        std::vector<Camera*> cameras;     // enabled
        std::vector<Renderer*> renderers; // enabled and not being destroyed
        std::vector<SpriteMask*> masks;
        std::vector<ScreenOverlay*> overlays;
    };
    static Found FindDrawn();

    // True when visibility handlers ran, which may have changed the scene.
    bool UpdateVisibility(const std::vector<Camera*>& cameras, const Camera* main,
                          const std::vector<Renderer*>& renderers);
    void DrawCamera(const Camera& camera, std::size_t cameraIndex, const std::vector<Renderer*>& renderers);
    void DrawTarget(Texture* target, const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers);
    // Screen-space overlays, after the screen's cameras.
    void DrawOverlays(glm::ivec2 screen, const std::vector<ScreenOverlay*>& found);
    void CollectMasks(const std::vector<SpriteMask*>& found);

    std::unique_ptr<RenderBackend> _backend;
    std::vector<Ref<Renderer>> _visibleLast;
    std::vector<std::pair<int, SpriteMaskShape>> _masks; // this frame's, with their object's layer
    std::vector<SpriteMaskShape> _cameraMasks;
    // Which cameras (bit k: the k-th in drawing order) saw each renderer this frame; empty once handlers ran.
    std::vector<std::uint64_t> _seenBy;
    std::shared_ptr<Texture> _capture;
    bool _captureRequested = false;
    int _drawnRenderers = 0;
};

} // namespace engine
