/*
 * Renders short strings to textures and judges them by size and by where the opaque pixels, the
 * ink, fall, since exact glyph shapes depend on the font. The font path and the face are static
 * settings of TextRasterizer, so tests that change them must put them back. A TextStyle, in
 * contrast, is passed with each call, and some tests alter one style step by step.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using engine::TextRasterizer;
using engine::TextStyle;

// Average colour of the pixels the glyphs cover in a column band [x0, x1).
engine::Color InkIn(const engine::Texture& t, int x0, int x1, int* count = nullptr)
{
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = x0; x < x1 && x < t.Width(); ++x)
        {
            const engine::Color c = t.GetPixel(x, y);
            // Leaves out the faint pixels at glyph edges, so that the average is the colour of
            // solid ink.
            if (c.a > 0.6f)
                r += c.r, g += c.g, b += c.b, ++n;
        }
    if (count)
        *count = n;
    // Without any ink there is nothing to divide by, so the answer is the clear colour.
    return n ? engine::Color{r / n, g / n, b / n, 1} : engine::Color::Clear();
}

TEST(TextRasterizer, JapaneseChineseAndLatinAllHaveGlyphs)
{
    for (const char* text : {"Zimbrel", "ありがとう ゾウ", "谢谢 你好吗", "漢字とかな ABC"})
    {
        EXPECT_TRUE(TextRasterizer::HasGlyphs(text)) << text;
        const auto t = TextRasterizer::Render(text);
        ASSERT_TRUE(t);
        int ink = 0;
        // HasGlyphs answers only for the font, so counting ink makes sure that something was
        // really drawn.
        InkIn(*t, 0, t->Width(), &ink);
        EXPECT_GT(ink, 50) << text;
    }
    EXPECT_FALSE(TextRasterizer::HasGlyphs("\xF0\x9F\x82\xA1")); // a playing card: not in the font
}

TEST(TextRasterizer, RichTextColoursRunsAndIgnoresUnknownTags)
{
    TextStyle style;
    style.fontSize = 40;
    const auto plain = TextRasterizer::Render("MM", style);
    const auto rich = TextRasterizer::Render("<color=#ff0000>M</color>M", style);
    ASSERT_TRUE(plain && rich);
    EXPECT_EQ(rich->Width(), plain->Width()); // tags take no room
    // Both letters are the same width, so the border is in the middle. Two pixels on each side are
    // skipped to keep one letter's edge out of the other's average.
    const int half = rich->Width() / 2;
    const engine::Color left = InkIn(*rich, 0, half - 2);
    const engine::Color right = InkIn(*rich, half + 2, rich->Width());
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.g, 0.1f);
    // Green tells the two colours apart: white has it in full, red has none.
    EXPECT_GT(right.g, 0.9f); // the style's white again

    const auto named = TextRasterizer::Render("<color=blue>M</color>", style);
    EXPECT_GT(InkIn(*named, 0, named->Width()).b, 0.9f);

    const auto literal = TextRasterizer::Render("<wobble>M", style);
    EXPECT_GT(literal->Width(), plain->Width()); // an unknown tag is shown as written
}

TEST(TextRasterizer, ItalicLineBreaksAlignmentAndWrapping)
{
    TextStyle style;
    style.fontSize = 30;
    const auto upright = TextRasterizer::Render("llll", style);
    const auto italic = TextRasterizer::Render("<i>llll</i>", style);
    // Compares the raw bytes, since slanting need not change the texture's size.
    EXPECT_NE(std::vector<std::uint8_t>(upright->Pixels().begin(), upright->Pixels().end()),
              std::vector<std::uint8_t>(italic->Pixels().begin(), italic->Pixels().end()));

    const auto one = TextRasterizer::Render("ab", style);
    const auto two = TextRasterizer::Render("ab\nab", style);
    EXPECT_GT(two->Height(), one->Height() * 3 / 2);
    // The width is that of the longest line, and both lines are the same here.
    EXPECT_EQ(two->Width(), one->Width());

    style.alignment = engine::TextAlignment::Right;
    const auto right = TextRasterizer::Render("abcdef\nab", style);
    int inkLeft = 0;
    // Row 0 is the bottom: the short second line sits at the bottom, pushed to the right.
    for (int y = 0; y < right->Height() / 3; ++y)
        for (int x = 0; x < right->Width() / 3; ++x)
            inkLeft += right->GetPixel(x, y).a > 0.5f ? 1 : 0;
    // The short line fills roughly the last third of the width, so the left third must be empty;
    // left alignment would put ink there.
    EXPECT_EQ(inkLeft, 0);

    style.alignment = engine::TextAlignment::Left;
    // Room for one "ab" with 4 pixels to spare, so a second never fits and each takes its own
    // line.
    style.wrapWidth = one->Width() + 4;
    const auto wrapped = TextRasterizer::Render("ab ab ab", style);
    EXPECT_LE(wrapped->Width(), style.wrapWidth);
    EXPECT_GT(wrapped->Height(), two->Height()); // three lines
    const auto cjk = TextRasterizer::Render("ぞうさんぞうさん", style);
    // This text has no spaces to break at. The limit allows one extra character's width.
    EXPECT_LE(cjk->Width(), style.wrapWidth + style.fontSize); // broken between characters
    EXPECT_GT(cjk->Height(), one->Height());
}

TEST(TextRasterizer, EachFaceOfTheCollectionShapesTheSameIdeographItsOwnWay)
{
    // 直 is drawn differently in Japanese and in Simplified Chinese.
    const auto japanese = TextRasterizer::Render("直直", {.fontSize = 64});
    TextRasterizer::SetFontFace(TextRasterizer::SIMPLIFIED_CHINESE_FACE);
    EXPECT_EQ(TextRasterizer::FontFace(), TextRasterizer::SIMPLIFIED_CHINESE_FACE);
    const auto chinese = TextRasterizer::Render("直直", {.fontSize = 64});
    TextRasterizer::SetFontFace(TextRasterizer::JAPANESE_FACE);
    // Drawn again after switching back: it must match the first picture, so nothing of the Chinese
    // face may linger.
    const auto again = TextRasterizer::Render("直直", {.fontSize = 64});
    ASSERT_TRUE(japanese && chinese && again);
    const auto ink = [](const engine::Texture& t)
    {
        std::vector<bool> covered;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                covered.push_back(t.GetPixel(x, y).a > 0.5f);
        return covered;
    };
    EXPECT_NE(ink(*japanese), ink(*chinese));
    EXPECT_EQ(ink(*japanese), ink(*again));
}

TEST(TextRasterizer, MissingFontIsLoggedAndGivesNoTexture)
{
    engine::CaptureLog log;
    TextRasterizer::SetFontPath("/nonexistent/font.ttf");
    EXPECT_EQ(TextRasterizer::Render("hello"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/font.ttf"));
    // Put back at once, as the path outlives this test, and the next render proves that a failed
    // font does not block a good one.
    TextRasterizer::SetFontPath(TextRasterizer::DEFAULT_FONT);
    EXPECT_NE(TextRasterizer::Render("hello"), nullptr);
    // Empty text is no failure: it gives a texture one pixel wide, while null is kept for a font
    // that cannot be loaded.
    const auto empty = TextRasterizer::Render("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Width(), 1);
}

} // namespace
