#pragma once
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine
{

class Camera;
class RectTransform;
struct UiQuad;

enum class RenderMode
{
    ScreenSpaceOverlay, // in screen pixels over every camera
    ScreenSpaceCamera   // a plane in front of `worldCamera`, sorted with the scene's sprites
};
ENGINE_ENUM_NAMES(RenderMode, {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"})

// The root of a UI tree. It sizes its rectangle to the screen divided by the scale factor and places it: at the
// screen's pixels (overlay) or filling its camera's view at `planeDistance`. It draws the graphics of its tree
// in hierarchy order: over every camera by `sortingOrder` (overlay), or through its camera as one renderer sorted
// with the sprites by its sorting layer and order.
class Canvas final : public Renderer, public ScreenOverlay
{
    ENGINE_TYPE(Canvas, Renderer)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera; // none: the main camera
    float planeDistance = 100.0f;
    float scaleFactor = 1.0f; // screen pixels per canvas unit; the canvas scaler sets it

    // The camera its hits and drag conversions go through; null for an overlay canvas.
    Camera* EventCamera() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Sizes and places the root rectangle and every rectangle below it.
    void UpdateLayout();

    // Whether the object belongs to a canvas's tree.
    static bool IsCanvasItem(const GameObject& object);
    // Where the centre of a canvas item's rectangle is on the screen; false for objects outside canvases.
    static bool ScreenPointOf(const GameObject& object, glm::vec2& screen);

    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;
    bool DrawsOverlay() const override;
    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(RenderBackend& backend) const override;
    std::vector<UiQuad> Quads() const; // what it draws, in drawing order

protected:
    void Awake() override;
    void OnEnable() override { UpdateLayout(); }
    void LateUpdate() override; // places the tree and lays out its groups, before drawing
};

} // namespace engine
