/*
 * Works out the screen pixels per canvas unit from the scaler's mode, the screen size and, for
 * world units, the canvas's camera. It returns the factor and leaves storing it to the caller.
 * Settings that cannot give a usable scale fall back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(CanvasScaler)

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type)
{
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("unitsPerWorldUnit", &CanvasScaler::unitsPerWorldUnit);
}

float CanvasScaler::ScaleFactor(const Canvas& canvas) const
{
    const glm::vec2 screen(Screen::Size());
    switch (uiScaleMode)
    {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    case ScaleMode::ScaleWithScreenSize:
    {
        // Both sides are divisors and feed a logarithm below, so they must be positive.
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
            return 1.0f;
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        const float logWidth = std::log2(screen.x / referenceResolution.x);
        const float logHeight = std::log2(screen.y / referenceResolution.y);
        // Blending the logarithms gives a geometric mean: a 1600x600 screen against 800x600 has
        // logs 1 and 0, so a match of 0.5 gives about 1.41, not 1.5.
        return std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    case ScaleMode::WorldUnits:
    {
        const Camera* camera = canvas.EventCamera();
        // With an orthographic size of 5 and 100 units a world unit, a 1080 pixel high screen
        // gives 1080 / 1000 = 1.08.
        if (!camera || !camera->orthographic || camera->orthographicSize <= 0.0f || unitsPerWorldUnit <= 0.0f)
            return 1.0f;
        // The view's height in canvas units is its height in world units times the units a world unit.
        return screen.y / (camera->orthographicSize * 2.0f * unitsPerWorldUnit);
    }
    }
    return 1.0f;
}

} // namespace engine
