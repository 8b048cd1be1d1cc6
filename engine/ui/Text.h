#pragma once

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine
{

// Text in the rectangle, placed by `alignment`; rich text takes the colour, italic and bold tags.
class Text final : public Graphic
{
    ENGINE_TYPE(Text, Graphic)
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;

    Text() { raycastTarget = false; }
    void SetText(const std::string& value) { text = value; }
};

} // namespace engine
