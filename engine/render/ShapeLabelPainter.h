#pragma once

#include "engine/assets/ShapeSprite.h"

namespace engine
{

// Draws a shape sprite's label with the built-in font, centred on the shape and moved by the label's offset in
// pixels. Installed once at start-up; until then shapes are drawn without their labels.
class ShapeLabelPainter
{
public:
    static void Paint(Texture& target, const ShapeLabel& label);
    static void Install() { ShapeSprite::SetLabelPainter(&ShapeLabelPainter::Paint); }
};

} // namespace engine
