#pragma once

#include "engine/assets/Asset.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/HandlerList.h"
#include "paint/HyperOekakiBrushTexMaker.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class MeshRenderer;
class Texture;
} // namespace engine

// The hyper drawing card's canvas: the first finger's path, found by a ray from the main camera against the
// canvas mesh, becomes interpolated stamps of the rainbow, stamp and eraser brushes on an RGBA byte picture, or
// reveals of the pattern layer that the canvas takes in when the finger lifts. The picture is uploaded at most
// once a frame.
class HyperOekakiPaintManager : public engine::Behaviour
{
    ENGINE_TYPE(HyperOekakiPaintManager, engine::Behaviour)
public:
    enum class BrushType
    {
        CUSTOM_BRUSH = 0, // pattern reveal
        STAMP = 1,
        RAINBOW = 2,
        WHITE = 3 // eraser
    };
    friend ENGINE_ENUM_NAMES(BrushType, {BrushType::CUSTOM_BRUSH, "CUSTOM_BRUSH"}, {BrushType::STAMP, "STAMP"},
                             {BrushType::RAINBOW, "RAINBOW"}, {BrushType::WHITE, "WHITE"})

        enum class InputType {
            MOUSE = 0,
            TOUCH = 1
        };
    friend ENGINE_ENUM_NAMES(InputType, {InputType::MOUSE, "MOUSE"}, {InputType::TOUCH, "TOUCH"})

        static constexpr int STROKE_STEPS = 20;        // stamps between two stroke points
    static constexpr float RAINBOW_MIN_MOVE = 10.0f;   // canvas pixels
    static constexpr float RAINBOW_PHASE_STEP = 0.01f; // per stamp: 100 stamps run through the hues once
    static constexpr float RAINBOW_SATURATION = 1.0f;
    static constexpr float RAINBOW_VALUE = 0.9f;
    static constexpr float STAMP_STROKE = 100.0f;
    static constexpr engine::Color STAMP_COLOR{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    std::shared_ptr<engine::Texture> brush;        // the stamp mask
    std::shared_ptr<engine::Texture> rainbowBrush; // the mask of the rainbow brush and of the eraser
    engine::Ref<HyperOekakiBrushTexMaker> texMaker;
    int resolutionScale = 100; // canvas pixels per unit of the object's scale
    float brushStroke = 1.0f;  // least movement between two stamps of the stamp brush, canvas pixels
    engine::Color brushColor = engine::Color::White();
    BrushType brushType = BrushType::RAINBOW;
    InputType inputType = InputType::TOUCH;
    float rainBowH = 0.0f;                 // the rainbow's phase
    engine::HandlerList<> onTextureUpdate; // after every upload of the per-frame step

    // Working state, read by tests.
    engine::Ref<engine::MeshRenderer> mainRenderer;
    std::shared_ptr<engine::Texture> drawTexture;
    std::vector<std::uint8_t> pixels; // the picture, 4 bytes a pixel, row 0 at the bottom
    std::vector<std::uint8_t> buffer;
    int texWidth = 0;
    int texHeight = 0;
    std::vector<std::uint8_t> customBrush; // the current mask's bytes
    int customBrushWidth = 0;
    int customBrushHeight = 0;
    bool isTouched = false;
    bool isFirstTouch = true;
    glm::vec2 prevPoint{0.0f}; // the last stroke point, canvas pixels
    bool needTextureUpdate = false;

    void SwitchRainbow();
    void SwitchCustomBrush(int index);
    void SwitchStamp();
    void SwitchWhite();
    void Draw(glm::vec2 point); // one stamp of the current mask centred on the point
    void ClearCanvas();
    void UpdateTexture();
    // One channel of a tinted mask pixel laid over the picture.
    static std::uint8_t CalcCustomBrushPixel(std::uint8_t current, std::uint8_t custom, std::uint8_t color,
                                             std::uint8_t alpha);

protected:
    void Start() override;
    void Update() override;

private:
    struct PointerSample
    {
        glm::vec2 position{0.0f}; // screen pixels
        engine::TouchPhase phase = engine::TouchPhase::Began;
    };

    void ReadKeys();
    std::optional<PointerSample> ReadPointer() const;
    void Stroke(const PointerSample& pointer);
    std::optional<glm::vec2> CanvasPointUnder(glm::vec2 screen) const;
    bool TakeFirstPoint(glm::vec2 point);
    void StrokeBrush(glm::vec2 point);
    void StrokePattern(glm::vec2 point);
    void TakeInPattern();
    void UseMask(const std::shared_ptr<engine::Texture>& mask);
    void Show(); // the canvas texture goes onto the material
};
