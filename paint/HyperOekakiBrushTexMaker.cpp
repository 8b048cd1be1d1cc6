#include "paint/HyperOekakiBrushTexMaker.h"

#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "paint/HyperOekakiStamp.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(HyperOekakiBrushTexMaker)

void HyperOekakiBrushTexMaker::Describe(engine::TypeBuilder<HyperOekakiBrushTexMaker>& type)
{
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

// The pattern tiled across the layer from read index `start`. Tiles, the rows above them and the columns right
// of them all read pattern pixel (start + y * a + x mod a) mod n, so one rule fills the whole layer.
void Tile(std::span<std::uint8_t> out, int width, int height, const engine::Texture& pattern, int start)
{
    const int a = pattern.Width();
    const int n = a * pattern.Height();
    const auto source = pattern.Pixels();
    if (start >= n)
        start = 0;
    for (int y = 0; y < height; ++y)
    {
        const int rowStart = (start + (y * a) % n) % n;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x)
        {
            const int index = (rowStart + x % a) % n;
            std::copy_n(source.data() + static_cast<std::size_t>(index) * 4, 4, row + static_cast<std::size_t>(x) * 4);
        }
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
    for (std::size_t i = 3; i < out.size(); i += 4)
        out[i] = 0;
    drawTexture->Apply();
    Show();
    pixels.assign(out.begin(), out.end());
    needTextureUpdate = false;
}

void HyperOekakiBrushTexMaker::SetBrush(int index)
{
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
    if (!needTextureUpdate || !drawTexture)
        return;
    drawTexture->LoadRawData(pixels);
    drawTexture->Apply();
    needTextureUpdate = false;
}

void HyperOekakiBrushTexMaker::Show()
{
    if (mainRenderer)
        mainRenderer->GetMaterial().SetMainTexture(drawTexture);
}
