#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/FieldCodec.h"

#include <string>

namespace engine
{

class Camera;
class RectTransform;

enum class RenderMode
{
    ScreenSpaceOverlay, // in screen pixels over every camera
    ScreenSpaceCamera   // a plane in front of `worldCamera`, sorted with the scene's sprites
};
ENGINE_ENUM_NAMES(RenderMode, {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"})

// The root of a UI tree. It sizes its rectangle to the screen divided by the scale factor and places it: at the
// screen's pixels (overlay) or filling its camera's view at `planeDistance`.
class Canvas final : public Behaviour
{
    ENGINE_TYPE(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera; // none: the main camera
    float planeDistance = 100.0f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    float scaleFactor = 1.0f; // screen pixels per canvas unit; the canvas scaler sets it

    // The camera its hits and drag conversions go through; null for an overlay canvas.
    Camera* EventCamera() const;
    int SortingLayerIndex() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Sizes and places the root rectangle and every rectangle below it.
    void UpdateLayout();

    // Whether the object belongs to a canvas's tree.
    static bool IsCanvasItem(const GameObject& object);

protected:
    void Awake() override;
    void OnEnable() override { UpdateLayout(); }
    void LateUpdate() override { UpdateLayout(); }
};

} // namespace engine
