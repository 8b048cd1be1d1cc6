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

class SmudgelCustom;
class ToolMenu;

namespace engine
{
class Camera;
class RenderTexture;
class Texture;
} // namespace engine

// The drawing card: a colouring page on a white canvas, pens of fixed colours for the texture painter, a
// question before a painted picture is left behind, and saving the picture to the gallery.
class OekakiMain : public engine::Behaviour
{
    ENGINE_TYPE(OekakiMain, engine::Behaviour)
public:
    engine::Ref<SmudgelCustom> smudgel; // on the canvas object, which is inactive in the scene
    std::vector<engine::Color> paintColors;
    std::vector<engine::Ref<engine::Transform>> pens; // by pen index, as paintColors
    std::vector<engine::Ref<engine::GameObject>> illusts;
    engine::Ref<engine::Camera> renderCamera; // sees the canvas and the illustration; inactive in the scene

    // Working state.
    int currentColorIndex = 0;
    std::shared_ptr<engine::Texture> paintTex;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    std::shared_ptr<engine::Texture> saveTexture;
    engine::Ref<ToolMenu> toolMenu;
    bool isCanvasDirty = false;

    void SetColor(int index);
    void SetColor(const engine::Color& color); // the pens stay where they are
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
    void PrepareCanvas();
    void SetPainterCollider(bool enabled);
    engine::Routine Starting();
};
