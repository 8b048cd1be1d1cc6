#pragma once

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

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

    // The drawn lines, made again when the text or its style changed; null when the font cannot be opened.
    std::shared_ptr<Texture> RenderedTexture() const;
    void AddQuads(std::vector<UiQuad>& out) const override;

private:
    mutable std::shared_ptr<Texture> _texture;
    mutable std::string _renderedKey;
};

} // namespace engine
