#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/TypeFwd.h"

#include <glm/vec2.hpp>

namespace engine
{

class Canvas;

enum class ScaleMode
{
    ConstantPixelSize,   // one canvas unit a pixel, times `scaleFactor`
    ScaleWithScreenSize, // the reference resolution fills the screen, matched by width, height or between
    WorldUnits           // `unitsPerWorldUnit` canvas units a world unit at the canvas's camera
};
ENGINE_ENUM_NAMES(ScaleMode, {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}, {ScaleMode::WorldUnits, "WorldUnits"})

// How many screen pixels a canvas unit covers.
class CanvasScaler final : public Behaviour
{
    ENGINE_TYPE(CanvasScaler, Behaviour)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f; // 0 width, 1 height, geometric blend between
    float unitsPerWorldUnit = 100.0f;

    float ScaleFactor(const Canvas& canvas) const;
};

} // namespace engine
