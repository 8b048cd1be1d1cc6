#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <vector>

class HyperOekakiPaintManager;
class ToolMenu;

namespace engine
{
class Camera;
class RenderTexture;
class Texture;
} // namespace engine

// The hyper drawing card: eight pens choose the brushes of the hyper painter (rainbow, five pattern reveals, a
// stamp, the eraser); the questions and the saving are those of the plain card.
class HyperOekakiMain : public engine::Behaviour
{
    ENGINE_TYPE(HyperOekakiMain, engine::Behaviour)
public:
    static constexpr int RAINBOW_PEN = 0;
    static constexpr int STAMP_PEN = 6;
    static constexpr int ERASER_PEN = 7;

    engine::Ref<HyperOekakiPaintManager> paint;
    std::vector<engine::Ref<engine::Transform>> pens; // indexes 0 to 7
    std::vector<engine::Ref<engine::GameObject>> illusts;
    engine::Ref<engine::Camera> renderCamera;
    std::vector<engine::Color> paintColors; // unused here; the pens choose brushes

    // Working state.
    int currentColorIndex = 0;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    std::shared_ptr<engine::Texture> saveTexture;
    engine::Ref<ToolMenu> toolMenu;
    bool isCanvasDirty = false;

    void SetColor(int index);
    void SaveImage();
    engine::Routine SaveImageRoutine();

    void EnablePaint();
    void DisablePaint();
    void OnPaintTextureUpdate() { isCanvasDirty = true; }
    bool OnFoodButtonClick();
    bool OnChangeButtonClick();
    void OnToolMenuClick(std::function<void()> callback);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Starting();
};
