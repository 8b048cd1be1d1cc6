#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

// A canvas texture of its own, started from a base picture, painted with soft brushes along segments and with
// turned template stamps, counting the share of the picture wiped to transparent (`blankRate`). Shown through its
// renderer's own material under `targetTexture`; uploaded at most once a frame.
class PaintCanvas : public engine::Behaviour
{
    ENGINE_TYPE(PaintCanvas, engine::Behaviour)
public:
    std::shared_ptr<engine::Texture> baseTexture;
    engine::Color backgroundColor{1, 1, 1, 1};
    float brushWidth = 10.0f;
    float brushHardness = 1.0f;
    engine::Color brushColor{0, 0, 0, 1};
    float eraserWidth = 30.0f;
    float eraserHardness = 10.0f;
    bool EraseAlpha = false;
    float templeteScale = 1.0f; // above 1 shrinks the template
    bool needTexUpdate = false;
    int pixelNum = -1;
    float blankRate = 0.0f;
    std::shared_ptr<engine::Texture> tex;
    std::string targetTexture = "_MainTex";
    float resolutionScaler = 1.0f; // kept for scene data; not used

    virtual void ResetCanvas();
    void Brush(glm::vec2 from, glm::vec2 to);
    void Brush(glm::vec2 from, glm::vec2 to, float rad, engine::Color col, float hardness);
    void Erase(glm::vec2 from, glm::vec2 to);
    void TemplateBrush(glm::vec2 from, glm::vec2 to, float angle, const std::shared_ptr<engine::Texture>& templete);
    void TemplateBrush(glm::vec2 from, glm::vec2 to, float angle, engine::Color col,
                       const std::shared_ptr<engine::Texture>& templete);
    void TempleteErase(glm::vec2 from, glm::vec2 to, float angle, const std::shared_ptr<engine::Texture>& templete);
    void EraseAll() {}
    engine::Color GetColor(int coordX, int coordY) const;

    engine::Color ClearColor() const { return clearColor; }

protected:
    void Start() override;
    void Update() override;

    engine::Color clearColor{1, 1, 1, 0};

private:
    engine::Color EraseColor() const { return EraseAlpha ? clearColor : backgroundColor; }

    bool calcTruePixels = false;
};
