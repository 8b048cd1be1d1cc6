#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <memory>

// The wiping canvas: paints straight into the loaded base picture (which every user of that picture's path
// shares, so a material naming it shows the wiping) and restores it from `defaultTexture`.
class JanitorPaintCanvas : public engine::Behaviour
{
    ENGINE_TYPE(JanitorPaintCanvas, engine::Behaviour)
public:
    std::shared_ptr<engine::Texture> baseTexture;
    std::shared_ptr<engine::Texture> defaultTexture;
    engine::Color backgroundColor{1, 1, 1, 1};
    float brushWidth = 10.0f;
    float brushHardness = 1.0f;
    engine::Color brushColor{0, 0, 0, 1};
    float eraserWidth = 30.0f;
    float eraserHardness = 10.0f;
    bool EraseAlpha = false;
    float templeteScale = 1.0f; // above 1 draws the template larger
    int pixelNum = 0;
    float blankRate = 0.0f;
    int numPainting = 0; // uploads every frame while above 0

    virtual void ResetCanvas();
    void Brush(glm::vec2 from, glm::vec2 to);
    void Brush(glm::vec2 from, glm::vec2 to, float rad, engine::Color col, float hardness);
    void Erase(glm::vec2 from, glm::vec2 to);
    void TemplateBrush(glm::vec2 from, glm::vec2 to, float angle, const std::shared_ptr<engine::Texture>& templete);
    void TemplateBrush(glm::vec2 from, glm::vec2 to, float angle, engine::Color col,
                       const std::shared_ptr<engine::Texture>& templete);
    void TempleteErase(glm::vec2 from, glm::vec2 to, float angle, const std::shared_ptr<engine::Texture>& templete);
    void ClearAll();

    engine::Color ClearColor() const { return clearColor; }

protected:
    void Start() override;
    void Update() override;

    engine::Color clearColor{1, 1, 1, 0};

private:
    engine::Color EraseColor() const { return EraseAlpha ? clearColor : backgroundColor; }
};
