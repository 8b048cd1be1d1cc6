/*
 * Checks a layer that holds a hidden, tiled pattern and uncovers it where a brush mask passes.
 * Each test builds an inactive layer, gives it patterns and a mask, then activates it, which sizes
 * the pixel buffer and tiles it with alpha 0. Drawing raises alpha in that buffer, and the texture
 * follows on the next frame, so the tests read the two separately. The tiling is compared with a
 * plain reference that walks the same regions in the same order.
 */
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/paint/HyperPaintFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class HyperOekakiBrushTexMakerTest : public HyperPaintFixture
{
protected:
    // A layer of width x height pixels (one a unit of scale), not yet started.
    HyperOekakiBrushTexMaker& SmallLayer(int width, int height)
    {
        engine::GameObject& go = engine::GameObject::Create("Layer");
        // Inactive while it is assembled, so the component does not start before the test has set
        // its patterns and mask.
        go.SetActive(false);
        go.GetTransform().SetLocalScale({static_cast<float>(width), static_cast<float>(height), 1.0f});
        go.AddComponent<engine::MeshFilter>().mesh = RenderQuad();
        go.AddComponent<engine::MeshRenderer>();
        auto& layer = go.AddComponent<HyperOekakiBrushTexMaker>();
        layer.resolutionScale = 1;
        layer.brush = Mask(3, 3);
        return layer;
    }

    // With one colour throughout, the result does not depend on where the tiling starts to read.
    static std::shared_ptr<engine::Texture> Solid(engine::Color color)
    {
        return std::make_shared<engine::Texture>(2, 2, color);
    }

    // The tiling as it is described: whole tiles column by column, then the rows above them, then the columns
    // right of them, each region with its own read index from `start`; reads wrap at the pattern's end.
    static std::vector<Rgba> Reference(const engine::Texture& pattern, int width, int height, int start)
    {
        const int a = pattern.Width(), b = pattern.Height(), n = a * b;
        std::vector<Rgba> out(static_cast<std::size_t>(width * height));
        const auto take = [&](int& index)
        {
            // Wrapping comes before the read, since the index may stand at n after the previous
            // one. A start beyond the end goes to 0 and not to its remainder.
            if (index >= n)
                index = 0;
            const engine::Color c = pattern.GetPixel(index % a, index / a);
            ++index;
            // Adding 0.5 before the cast rounds to the nearest byte. Alpha is 0 whatever the
            // pattern holds, because a fresh layer is hidden.
            return Rgba{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                        static_cast<int>(c.b * 255.0f + 0.5f), 0};
        };
        // A 7 × 5 layer with a 3 × 2 pattern has 2 × 2 whole tiles covering 6 × 4 pixels, which
        // leaves row 4 above them and column 6 to their right.
        const int tilesX = width / a, tilesY = height / b;
        int whole = start;
        for (int tile = 0; tile < tilesX; ++tile)
            for (int y = 0; y < b * tilesY; ++y)
                for (int x = 0; x < a; ++x)
                    out[static_cast<std::size_t>(tile * a + x + y * width)] = take(whole);
        int above = start;
        for (int tile = 0; tile < tilesX; ++tile)
            for (int y = b * tilesY; y < height; ++y)
                for (int x = 0; x < a; ++x)
                    out[static_cast<std::size_t>(tile * a + x + y * width)] = take(above);
        int right = start;
        const int rest = width % a;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < rest; ++x)
                out[static_cast<std::size_t>(tilesX * a + x + y * width)] = take(right);
            // Skips the part of the pattern's row that did not fit. With a = 3, rest = 1 and start
            // 0, a row reads index 0, moves to 1 and then to 3, the start of the pattern's second
            // row; the row after that is back at 0.
            right = (right + a - rest) % n;
        }
        return out;
    }

    // A 3 x 2 pattern of six different colours.
    static std::shared_ptr<engine::Texture> SixColours()
    {
        auto pattern = std::make_shared<engine::Texture>(3, 2);
        // Red alone tells the six apart (0, 40, up to 200), so reading any wrong index changes the
        // result.
        for (int i = 0; i < 6; ++i)
            pattern->SetPixel(i % 3, i / 3,
                              {static_cast<float>(i * 40) / 255.0f, static_cast<float>(250 - i * 30) / 255.0f,
                               static_cast<float>(i % 2 * 200) / 255.0f, 1.0f});
        return pattern;
    }
};
} // namespace

TEST_F(HyperOekakiBrushTexMakerTest, PatternIsTiledFromARandomStartAndHidden)
{
    struct Case
    {
        double startDraw;
        int start;
    };
    // The pairs fit a start of the draw times 100, rounded down: 0.045 gives 4 and 0.505 gives 50.
    // The last lies far past the six pixels of the pattern, so reading wraps at once and begins at
    // 0.
    for (const Case c : {Case{0.0, 0}, Case{0.045, 4}, Case{0.505, 50}})
    {
        SCOPED_TRACE("start " + std::to_string(c.start));
        // The first draw picks the set's only pattern, the second the start index.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.0, c.startDraw}));
        HyperOekakiBrushTexMaker& layer = SmallLayer(7, 5);
        const auto pattern = SixColours();
        layer.brushes = {HyperOekakiBrushTexMaker::Brush{{pattern}}};
        // The scripted numbers and the patterns must be in place by now, because activation is
        // when the layer picks its pattern and start.
        Activate(layer);
        ASSERT_EQ(layer.texWidth, 7);
        ASSERT_EQ(layer.texHeight, 5);
        const std::vector<Rgba> want = Reference(*pattern, 7, 5, c.start);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(At(layer, x, y), want[static_cast<std::size_t>(x + y * 7)]) << x << ", " << y;
        EXPECT_EQ(layer.GetComponent<engine::MeshRenderer>()->GetMaterial().MainTexture(), layer.GetTexture2D());
        EXPECT_EQ(layer.GetTexture2D()->GetPixel(3, 3).a, 0.0f);
        // Destroyed and followed by a frame, so the next case does not share the scene with this
        // layer.
        engine::Destroy(layer.GetGameObject());
        Frames(1);
    }
}

TEST_F(HyperOekakiBrushTexMakerTest, RevealShowsOnlyWhereTheMaskIsOpaque)
{
    HyperOekakiBrushTexMaker& layer = SmallLayer(7, 5);
    layer.brushes = {HyperOekakiBrushTexMaker::Brush{{SixColours()}}};
    // Makes a hole in the middle of the 3 × 3 mask, which falls on layer pixel (3, 2) when the
    // stamp begins at (2, 1).
    layer.brush->SetPixel(1, 1, engine::Color::Clear());
    Activate(layer);
    const Rgba before = At(layer, 2, 1);
    layer.Draw({3.5f, 2.5f}); // mask from (2, 1) to (4, 3)
    EXPECT_TRUE(layer.needTextureUpdate);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
        {
            const bool shown = x >= 2 && x <= 4 && y >= 1 && y <= 3 && !(x == 3 && y == 2);
            EXPECT_EQ(At(layer, x, y)[3], shown ? 255 : 0) << x << ", " << y;
        }
    // Uncovering changes alpha alone; the colour tiled there at the start must come through
    // unchanged.
    EXPECT_EQ(At(layer, 2, 1), (Rgba{before[0], before[1], before[2], 255}));
    // The buffer already shows the pixel, but the texture keeps its old alpha until a frame
    // uploads it and resets the flag.
    EXPECT_EQ(layer.GetTexture2D()->GetPixel(2, 1).a, 0.0f);
    Frames(1);
    EXPECT_FALSE(layer.needTextureUpdate);
    EXPECT_EQ(layer.GetTexture2D()->GetPixel(2, 1).a, 1.0f);
}

TEST_F(HyperOekakiBrushTexMakerTest, ClearHidesEverythingWithAPatternOfTheCurrentSet)
{
    HyperOekakiBrushTexMaker& layer = SmallLayer(7, 5);
    layer.brushes = {HyperOekakiBrushTexMaker::Brush{{Solid({1, 0, 0, 1})}},
                     HyperOekakiBrushTexMaker::Brush{{Solid({0, 0, 1, 1})}}};
    Activate(layer);
    EXPECT_EQ(At(layer, 0, 0), (Rgba{255, 0, 0, 0}));
    // Selects the second set. The blue is looked for after Clear, which tiles the layer again from
    // the selected set and hides what the stroke uncovered.
    layer.SetBrush(1);
    layer.Draw({3.5f, 2.5f});
    layer.Clear();
    EXPECT_EQ(layer.curBrushIndex, 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(At(layer, x, y), (Rgba{0, 0, 255, 0})) << x << ", " << y;
    EXPECT_TRUE(std::all_of(layer.buffer.begin(), layer.buffer.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(layer.GetComponent<engine::MeshRenderer>()->GetMaterial().MainTexture(), layer.GetTexture2D());
}

TEST_F(HyperOekakiBrushTexMakerTest, LayerWithoutPatternsIsLoggedAndStaysEmpty)
{
    // Must exist before the layer is activated, as both warnings are logged while it starts.
    engine::CaptureLog log;
    HyperOekakiBrushTexMaker& layer = SmallLayer(7, 5);
    layer.brush = nullptr;
    Activate(layer);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HyperOekakiBrushTexMaker on Layer: no pattern to tile"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HyperOekakiBrushTexMaker on Layer: no brush mask"));
    EXPECT_TRUE(std::all_of(layer.pixels.begin(), layer.pixels.end(), [](std::uint8_t b) { return b == 0; }));
    // With neither pattern nor mask these calls must do nothing harmful. nullptr cannot convert to
    // an index, so the last call takes a pointer overload of SetBrush and not the one used with 1.
    layer.Draw({3.5f, 2.5f});
    layer.Clear();
    layer.SetBrush(nullptr);
    Frames(1);
    // The buffer keeps its full size of 7 × 5 × 4 = 140 bytes even though there was nothing to
    // tile.
    EXPECT_EQ(layer.pixels.size(), 7u * 5u * 4u);
}
