/*
 * Draws sprites from JSON shape definitions and reads single pixels back to check fills, outlines,
 * cut corners, soft rims, layers and labels. Pixel rows count from the bottom, and a pixel is
 * judged near its centre, half a pixel in from its indices. The label hook is static state of
 * ShapeSprite, so the test that sets it also clears it. Definitions that must fail go to Build
 * directly, as Draw expects success.
 */
#include "engine/assets/ShapeSprite.h"

#include "engine/runtime/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

namespace
{

// Returns the sprite even when Build failed, because ASSERT cannot be used in a function with a
// result; a caller that must stop checks the texture.
Sprite Draw(const char* definition)
{
    Sprite sprite;
    std::string error;
    EXPECT_TRUE(ShapeSprite::Build(json::parse(definition), "shape", sprite, error)) << error;
    return sprite;
}

} // namespace

TEST(ShapeSprite, PixelsInsideAndOutsideEachShape)
{
    struct Point
    {
        const char* what;
        const char* definition;
        int x;
        int y; // row 0 is the bottom row
        Color expected;
    };
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    const Color none = Color::Clear();
    const char* rect = R"({"shape": "rectangle", "size": [40, 20], "fill": "#0000ff", "outline": "#ff0000",
                           "outlineWidth": 4})";
    const char* rounded = R"({"shape": "roundedRectangle", "size": [40, 40], "radius": 10, "fill": "#0000ff"})";
    const char* circle = R"({"shape": "circle", "size": [20, 20], "fill": "#ff0000"})";
    const char* ellipse = R"({"shape": "ellipse", "size": [40, 20], "fill": "#0000ff"})";
    const char* triangle = R"({"shape": "polygon", "points": [[0, 0], [40, 0], [20, 40]], "fill": "#ff0000"})";
    // The samples lie clearly on one side of an edge. For the rounded corner, (0.5, 0.5) is 13.4
    // px from the arc's centre at (10, 10), beyond radius 10. For the ellipse at (35, 18), (15.5 /
    // 20)² + (8.5 / 10)² is about 1.32, above 1 and so outside. In the triangle the left side is
    // at x = 17.75 for row 35, well right of column 5.
    const Point points[] = {
        {"rectangle middle", rect, 20, 10, blue},
        {"rectangle outline left", rect, 1, 10, red},
        {"rectangle outline top", rect, 20, 18, red},
        {"rounded middle", rounded, 20, 20, blue},
        {"rounded corner cut", rounded, 0, 0, none},
        {"rounded straight edge", rounded, 20, 0, blue},
        {"circle centre", circle, 10, 10, red},
        {"circle corner", circle, 0, 19, none},
        {"ellipse centre", ellipse, 20, 10, blue},
        {"ellipse near left end", ellipse, 1, 10, blue},
        {"ellipse outside its curve", ellipse, 35, 18, none},
        {"triangle base", triangle, 5, 2, red},
        {"triangle under the apex", triangle, 20, 30, red},
        {"triangle beside the apex", triangle, 5, 35, none},
    };
    for (const Point& p : points)
    {
        SCOPED_TRACE(p.what);
        const Sprite sprite = Draw(p.definition);
        ASSERT_TRUE(sprite.texture);
        const Color got = sprite.texture->GetPixel(p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, 0.01f);
        EXPECT_NEAR(got.g, p.expected.g, 0.01f);
        EXPECT_NEAR(got.b, p.expected.b, 0.01f);
        EXPECT_NEAR(got.a, p.expected.a, 0.01f);
    }
}

TEST(ShapeSprite, SizePivotAndEdgesAreAsDefined)
{
    const Sprite sprite =
        Draw(R"({"shape": "circle", "size": [300, 100], "pivot": [0.5, 0], "pixelsPerUnit": 50, "fill": "#ffffff"})");
    EXPECT_EQ(sprite.texture->Width(), 300);
    EXPECT_EQ(sprite.texture->Height(), 100);
    EXPECT_EQ(sprite.pivot, glm::vec2(0.5f, 0.0f));
    // 300 / 50 by 100 / 50 units.
    EXPECT_EQ(sprite.WorldSize(), glm::vec2(6.0f, 2.0f));
    // The circle fits the shorter side; its rim is antialiased rather than stepped.
    const float rim = sprite.texture->GetPixel(185, 85).a; // 50.2 px from the centre
    // The rim pixel's centre lies 0.2 px outside the radius of 50, so it is partly covered; a hard
    // edge would give exactly 0 or 1.
    EXPECT_GT(rim, 0.2f);
    EXPECT_LT(rim, 0.8f);
    // An ellipse stretched over the full 300 px would cover this pixel; the circle's left end is
    // only at x = 100.
    EXPECT_FLOAT_EQ(sprite.texture->GetPixel(10, 50).a, 0.0f);
}

// The same definition is drawn without a hook, with one and after its removal, and pixel (4, 4)
// tells the three apart. The hook has to run after the fill, or the black rectangle would cover
// its white pixel.
TEST(ShapeSprite, LabelIsDrawnByTheHookOnceOneIsSet)
{
    const char* labelled = R"({"shape": "rectangle", "size": [8, 8], "fill": "#000000",
                               "label": {"text": "Hi", "size": 6, "color": "#ffffff"}})";
    EXPECT_FLOAT_EQ(Draw(labelled).texture->GetPixel(4, 4).r, 0.0f); // no text rendering: the shape alone
    std::string seen;
    ShapeSprite::SetLabelPainter(
        [&](Texture& texture, const ShapeLabel& label)
        {
            seen = label.text;
            texture.SetPixel(4, 4, label.color);
        });
    EXPECT_FLOAT_EQ(Draw(labelled).texture->GetPixel(4, 4).r, 1.0f);
    EXPECT_EQ(seen, "Hi");
    // The hook holds a reference to the local string, so it must be gone before this test ends,
    // and later tests expect no hook.
    ShapeSprite::SetLabelPainter(nullptr);
    EXPECT_FLOAT_EQ(Draw(labelled).texture->GetPixel(4, 4).r, 0.0f);
}

// "at" places the lower left corner of a layer's box: the 40 px disc at (20, 20) spans 20 to 60
// and is centred on (40, 40), so three quarters of it fall outside the picture.
TEST(ShapeSprite, LayersAreDrawnInOrderAndCutAtThePictureEdge)
{
    // A quarter of a larger picture: a red disc centred on the piece's top-right corner over a blue square, with
    // a half-transparent white veil on top.
    const Sprite sprite = Draw(R"({"shape": "layers", "size": [40, 40], "layers": [
        {"shape": "rectangle", "size": [40, 40], "fill": "#0000ff"},
        {"shape": "circle", "size": [40, 40], "at": [20, 20], "fill": "#ff0000"},
        {"shape": "rectangle", "size": [10, 10], "at": [0, 0], "fill": "#ffffff80"}]})");
    ASSERT_TRUE(sprite.texture);
    ASSERT_EQ(sprite.texture->Width(), 40);
    // About 6.4 px from the disc's centre, well within its radius of 20.
    const Color red = sprite.texture->GetPixel(35, 35);
    EXPECT_NEAR(red.r, 1.0f, 0.01f);
    EXPECT_NEAR(red.b, 0.0f, 0.01f);
    // About 38.7 px from the disc's centre and right of the veil, so only the bottom layer shows.
    const Color blue = sprite.texture->GetPixel(22, 5);
    EXPECT_NEAR(blue.b, 1.0f, 0.01f);
    EXPECT_NEAR(blue.r, 0.0f, 0.01f);
    // Alpha 80 in hex is 128 / 255, about 0.5. White over opaque blue lifts red to 0.5, while blue
    // stays at 1 and the result stays opaque.
    const Color veiled = sprite.texture->GetPixel(5, 5);
    EXPECT_NEAR(veiled.r, 0.5f, 0.02f);
    EXPECT_NEAR(veiled.b, 1.0f, 0.01f);
    EXPECT_NEAR(veiled.a, 1.0f, 0.01f);
}

TEST(ShapeSprite, BadDefinitionsAreRefused)
{
    // These are all valid JSON, so the refusal comes from Build. Among them are a polygon of two
    // points, a zero and a huge width, a colour given by name, and layers nested in layers.
    const char* bad[] = {
        R"({"size": [10, 10]})",
        R"({"shape": "star"})",
        R"({"shape": "polygon", "points": [[0, 0], [4, 4]]})",
        R"({"shape": "circle", "size": [0, 10]})",
        R"({"shape": "circle", "size": [100000, 10]})",
        R"({"shape": "circle", "fill": "blue"})",
        R"({"shape": "circle", "outlineWidth": -1})",
        R"([1, 2])",
        R"({"shape": "layers", "size": [10, 10]})",
        R"({"shape": "layers", "layers": [{"shape": "layers", "layers": [{"shape": "circle"}]}]})",
        R"({"shape": "layers", "layers": [{"shape": "circle", "at": "left"}]})",
    };
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        Sprite sprite;
        std::string error;
        EXPECT_FALSE(ShapeSprite::Build(json::parse(text), "bad", sprite, error));
        EXPECT_FALSE(error.empty());
        // A refused definition must not leave a half-drawn picture behind.
        EXPECT_EQ(sprite.texture, nullptr);
    }
}
