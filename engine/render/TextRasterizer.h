#pragma once

#include "engine/assets/Texture.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Color.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

enum class TextAlignment
{
    Left,
    Center,
    Right
};
ENGINE_ENUM_NAMES(TextAlignment, {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"},
                  {TextAlignment::Right, "Right"})

struct TextStyle
{
    int fontSize = 32; // pixels
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f; // times the font's line height
    int wrapWidth = 0;        // pixels; 0 breaks lines only at '\n'
    bool richText = true;     // <color=#rrggbb[aa]|name>..</color>, <i>..</i>, <b>..</b>
};

// Draws UTF-8 text (Latin, Japanese, Chinese) with the built-in CJK font into a texture, row 0 at the bottom.
class TextRasterizer
{
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

    // A texture just large enough for the text; null (with one logged line) when the font cannot be opened.
    // Empty text gives a 1 x 1 clear texture.
    static std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style = {});
    // Whether the font has a glyph for every character that is not white space.
    static bool HasGlyphs(std::string_view text);
    static void SetFontPath(std::string path); // closes the fonts open so far
    static const std::string& FontPath();
    // The face of a font collection to draw with; the same ideograph is shaped differently for each language.
    static void SetFontFace(long face); // closes the fonts open so far when it changes
    static long FontFace();
    static constexpr long JAPANESE_FACE = 0;           // in the built-in collection
    static constexpr long SIMPLIFIED_CHINESE_FACE = 2; // in the built-in collection
};

} // namespace engine
