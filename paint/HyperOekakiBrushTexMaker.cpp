/*
 * Tiles a pattern over a byte picture, hides it by zeroing its alpha, and uncovers parts of it by
 * raising alpha where a mask is stamped. Start fixes the layer's size and reads the mask, so it
 * has to run before drawing. SetBrush then builds a new texture and a matching copy in pixels;
 * Draw edits only that copy and sets needTextureUpdate, and UpdateTexture, run from Update,
 * uploads it. Clear repeats SetBrush with a pattern from the current set, which hides everything
 * again.
 */
#include "paint/HyperOekakiBrushTexMaker.h"

#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "paint/HyperOekakiStamp.h"

#include <algorithm>
#include <span>

ENGINE_DEFINE_TYPE(HyperOekakiBrushTexMaker)

void HyperOekakiBrushTexMaker::Describe(engine::TypeBuilder<HyperOekakiBrushTexMaker>& type)
{
    // SetBrush is overloaded, so the cast picks the version that takes a set index.
    type.Field("brushes", &HyperOekakiBrushTexMaker::brushes)
        .Field("brush", &HyperOekakiBrushTexMaker::brush)
        .Field("resolutionScale", &HyperOekakiBrushTexMaker::resolutionScale)
        .Operation("SetBrush",
                   static_cast<void (HyperOekakiBrushTexMaker::*)(int)>(&HyperOekakiBrushTexMaker::SetBrush))
        .Operation("Clear", &HyperOekakiBrushTexMaker::Clear)
        .Operation("UpdateTexture", &HyperOekakiBrushTexMaker::UpdateTexture);
}

namespace
{
constexpr int START_INDEX_RANGE = 100; // the pattern is read from a random one of its first pixels

std::shared_ptr<engine::Texture> NewLayerTexture(int width, int height)
{
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->filterMode = engine::FilterMode::Trilinear;
    texture->wrapMode = engine::WrapMode::Clamp;
    return texture;
}

// Reads pattern pixels in order from a start index, starting again at 0 at the pattern's end.
class PatternReader
{
public:
    PatternReader(const engine::Texture& pattern, int start)
        : _source(pattern.Pixels()), _count(pattern.Width() * pattern.Height()), _index(start)
    {
    }
    void CopyNext(std::uint8_t* to)
    {
        // The wrap is checked before reading, so a start beyond a small pattern is harmless: with
        // 64 pixels and start 80, the first read is pixel 0.
        if (_index >= _count)
            _index = 0;
        std::copy_n(_source.data() + static_cast<std::size_t>(_index) * 4, 4, to);
        ++_index;
    }
    void Skip(int pixels) { _index = (_index + pixels) % _count; }

private:
    // A view of the pattern's own bytes, so the pattern must outlive the reader.
    std::span<const std::uint8_t> _source;
    int _count;
    int _index;
};

// Whole tiles column by column, then the rows above them in the same columns, then the columns right of them,
// each region read with its own index from `start`. The rows above shift by a few pattern pixels from one tile
// column to the next; only the partial strip at the top shows it.
void Tile(std::span<std::uint8_t> out, int width, int height, const engine::Texture& pattern, int start)
{
    const int a = pattern.Width();
    const int b = pattern.Height();
    // Integer division keeps whole tiles only. A width of 10 with a pattern 4 wide gives
    // tiledWidth 8 and leaves 2 columns; a canvas lower than the pattern gives tiledHeight 0, and
    // the second pass fills those columns alone.
    const int tiledWidth = a * (width / a);
    const int tiledHeight = b * (height / b);
    const auto at = [&](int x, int y) { return out.data() + (static_cast<std::size_t>(x) + y * width) * 4; };
    // Each whole tile consumes exactly a × b pixels, the entire pattern, so the index comes round
    // to the same place and all whole tiles look alike.
    PatternReader whole(pattern, start);
    for (int column = 0; column < tiledWidth; column += a)
        for (int y = 0; y < tiledHeight; ++y)
            for (int x = 0; x < a; ++x)
                whole.CopyNext(at(column + x, y));
    PatternReader above(pattern, start);
    for (int column = 0; column < tiledWidth; column += a)
        for (int y = tiledHeight; y < height; ++y)
            for (int x = 0; x < a; ++x)
                above.CopyNext(at(column + x, y));
    PatternReader right(pattern, start);
    const int rest = width - tiledWidth;
    if (rest == 0)
        return;
    // Each row copies rest pixels and skips the others of that pattern row, so the next row starts
    // one pattern row on. With a = 4 and rest = 2 that is 2 copied and 2 skipped.
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < rest; ++x)
            right.CopyNext(at(tiledWidth + x, y));
        right.Skip(a - rest);
    }
}
} // namespace

std::shared_ptr<engine::Texture> HyperOekakiBrushTexMaker::Brush::GetRandomPattern() const
{
    if (patterns.empty())
        return nullptr;
    return patterns[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(patterns.size())))];
}

void HyperOekakiBrushTexMaker::Start()
{
    mainRenderer.Reset(GetComponent<engine::MeshRenderer>());
    // The authored texture is needed for its size and must be read before SetBrush puts the
    // layer's texture in its place. Without one, a scale of 2.5 at 100 pixels per unit gives 250,
    // and a zero or negative scale still gives 1.
    const std::shared_ptr<engine::Texture> authored =
        mainRenderer ? mainRenderer->GetMaterial().MainTexture() : nullptr;
    if (!mainRenderer)
        engine::Log::Warning("HyperOekakiBrushTexMaker on " + GetGameObject().Path() +
                             ": no MeshRenderer, the pattern layer is not shown");
    if (authored)
    {
        texWidth = authored->Width();
        texHeight = authored->Height();
    }
    else
    {
        const glm::vec3 scale = GetTransform().LocalScale();
        texWidth = std::max(1, static_cast<int>(scale.x * static_cast<float>(resolutionScale)));
        texHeight = std::max(1, static_cast<int>(scale.y * static_cast<float>(resolutionScale)));
    }
    SetBrush(RandomPatternOf(0)); // makes and shows the layer
    buffer = pixels;
    HyperOekakiStamp::ReadMask(brush.get(), customBrush, customBrushWidth, customBrushHeight);
    if (!brush)
        engine::Log::Warning("HyperOekakiBrushTexMaker on " + GetGameObject().Path() + ": no brush mask");
}

void HyperOekakiBrushTexMaker::Update()
{
    UpdateTexture();
}

std::shared_ptr<engine::Texture> HyperOekakiBrushTexMaker::RandomPatternOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(brushes.size()))
        return nullptr;
    return brushes[static_cast<std::size_t>(index)].GetRandomPattern();
}

void HyperOekakiBrushTexMaker::SetBrush(const std::shared_ptr<engine::Texture>& pattern)
{
    drawTexture = NewLayerTexture(texWidth, texHeight);
    const int start = engine::Random::Range(0, START_INDEX_RANGE);
    const auto out = drawTexture->Pixels();
    if (pattern && pattern->Width() > 0 && pattern->Height() > 0)
        Tile(out, texWidth, texHeight, *pattern, start);
    else
        engine::Log::Warning("HyperOekakiBrushTexMaker on " + GetGameObject().Path() + ": no pattern to tile");
    // Only alpha is cleared. The pattern's colours stay in the hidden pixels, which is why Draw
    // can reveal them by writing one byte.
    for (std::size_t i = 3; i < out.size(); i += 4)
        out[i] = 0;
    drawTexture->Apply();
    Show();
    // Copied after the alpha is cleared, so pixels and the uploaded texture agree and no upload is
    // pending.
    pixels.assign(out.begin(), out.end());
    needTextureUpdate = false;
}

void HyperOekakiBrushTexMaker::SetBrush(int index)
{
    // A bad index leaves the layer and curBrushIndex alone, so a later Clear still draws from the
    // last valid set.
    if (index < 0 || index >= static_cast<int>(brushes.size()))
        return;
    SetBrush(RandomPatternOf(index));
    curBrushIndex = index;
}

void HyperOekakiBrushTexMaker::Draw(glm::vec2 point)
{
    if (pixels.size() != static_cast<std::size_t>(texWidth) * texHeight * 4)
        return;
    const glm::ivec2 origin = HyperOekakiStamp::Origin(point, customBrushWidth, customBrushHeight, texWidth, texHeight);
    const auto span = HyperOekakiStamp::Visible(origin, customBrushWidth, customBrushHeight, texWidth, texHeight);
    // The mask works as a yes or no: alpha 1 reveals a pixel as fully as alpha 255, and alpha 0
    // leaves earlier reveals in place. Neither index is checked here, so both rely on the limits
    // in span.
    for (int by = span.firstY; by < span.endY; ++by)
        for (int bx = span.firstX; bx < span.endX; ++bx)
            if (customBrush[static_cast<std::size_t>(bx + by * customBrushWidth) * 4 + 3] != 0)
                pixels[static_cast<std::size_t>(origin.x + bx + (origin.y + by) * texWidth) * 4 + 3] = 255;
    needTextureUpdate = true;
}

void HyperOekakiBrushTexMaker::Clear()
{
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    SetBrush(RandomPatternOf(curBrushIndex));
}

void HyperOekakiBrushTexMaker::UpdateTexture()
{
    // Many stamps in one frame share a single upload. Without a texture the flag stays set.
    if (!needTextureUpdate || !drawTexture)
        return;
    drawTexture->LoadRawData(pixels);
    drawTexture->Apply();
    needTextureUpdate = false;
}

void HyperOekakiBrushTexMaker::Show()
{
    // Needed once for each new texture object; UpdateTexture refills the same one.
    if (mainRenderer)
        mainRenderer->GetMaterial().SetMainTexture(drawTexture);
}
