/*
 * Paints on a copy of the base picture and leaves the base itself unchanged. Start creates tex,
 * and ResetCanvas fills it, hands it to the renderer's material and resets the wiping count.
 * Brushes and stamps then change tex and raise needTexUpdate, and the next Update uploads once and
 * lowers the flag, however many strokes came in between. While tex is null, painting does nothing
 * and GetColor gives the clear colour.
 */
#include "paint/PaintCanvas.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "paint/FalloffBrush.h"

#include <cmath>
#include <string>

ENGINE_DEFINE_TYPE(PaintCanvas)

void PaintCanvas::Describe(engine::TypeBuilder<PaintCanvas>& type)
{
    type.Field("baseTexture", &PaintCanvas::baseTexture)
        .Field("backgroundColor", &PaintCanvas::backgroundColor)
        .Field("brushWidth", &PaintCanvas::brushWidth)
        .Field("brushHardness", &PaintCanvas::brushHardness)
        .Field("brushColor", &PaintCanvas::brushColor)
        .Field("eraserWidth", &PaintCanvas::eraserWidth)
        .Field("eraserHardness", &PaintCanvas::eraserHardness)
        .Field("EraseAlpha", &PaintCanvas::EraseAlpha)
        .Field("templeteScale", &PaintCanvas::templeteScale)
        .Field("needTexUpdate", &PaintCanvas::needTexUpdate)
        .Field("pixelNum", &PaintCanvas::pixelNum)
        .Field("blankRate", &PaintCanvas::blankRate)
        .Field("tex", &PaintCanvas::tex)
        .Field("targetTexture", &PaintCanvas::targetTexture)
        .Field("resolutionScaler", &PaintCanvas::resolutionScaler)
        .Operation("ResetCanvas", &PaintCanvas::ResetCanvas)
        .Operation("EraseAll", &PaintCanvas::EraseAll)
        .Operation("GetColor", &PaintCanvas::GetColor);
}

void PaintCanvas::Start()
{
    if (!baseTexture)
        return;
    // Sized like the base, because ResetCanvas loads the base's bytes unconverted. It has to exist
    // before that call, which returns at once without it.
    tex = std::make_shared<engine::Texture>(baseTexture->Width(), baseTexture->Height());
    tex->SetName(Name() + " canvas");
    ResetCanvas();
}

void PaintCanvas::Update()
{
    if (tex && needTexUpdate)
    {
        tex->Apply();
        needTexUpdate = false;
    }
}

void PaintCanvas::ResetCanvas()
{
    if (!tex || !baseTexture)
        return;
    const int width = baseTexture->Width();
    const int height = baseTexture->Height();
    tex->LoadRawData(baseTexture->Pixels());
    tex->Apply();
    if (auto* renderer = GetComponent<engine::Renderer>())
        renderer->GetMaterial().SetTexture(targetTexture, tex);
    if (calcTruePixels)
    {
        pixelNum = 0;
        for (const engine::Color& c : baseTexture->GetPixels(0, 0, width, height))
            pixelNum += c.a > 0.0f ? 1 : 0;
        engine::Log::Info("truePixel:" + std::to_string(pixelNum) + " in " + std::to_string(width * height));
    }
    // A positive pixelNum, such as one set on the object beforehand, is kept as the divisor for
    // blankRate. The default of -1 is replaced by the full size, so a 256 × 256 picture gives
    // 65536.
    if (pixelNum <= 0)
        pixelNum = width * height;
    blankRate = 0.0f;
    clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, 0.0f};
}

void PaintCanvas::Brush(glm::vec2 from, glm::vec2 to)
{
    Brush(from, to, brushWidth, brushColor, brushHardness);
}

void PaintCanvas::Brush(glm::vec2 from, glm::vec2 to, float rad, engine::Color col, float hardness)
{
    if (!tex)
        return;
    // Read from the canvas itself, so that strokes laid over each other add up.
    FalloffBrush::SoftStroke(*tex, from, to, rad, col, hardness);
    needTexUpdate = true;
}

void PaintCanvas::Erase(glm::vec2 from, glm::vec2 to)
{
    // Goes through Brush, so the canvas is marked for upload as well.
    Brush(from, to, eraserWidth, EraseColor(), eraserHardness);
}

void PaintCanvas::TemplateBrush(glm::vec2 from, glm::vec2 to, float angle,
                                const std::shared_ptr<engine::Texture>& templete)
{
    TemplateBrush(from, to, angle, brushColor, templete);
}

void PaintCanvas::TemplateBrush(glm::vec2 from, glm::vec2 to, float angle, engine::Color col,
                                const std::shared_ptr<engine::Texture>& templete)
{
    if (!tex || !templete)
        return;
    // These give the half extents of the upright box around the turned template; the absolute
    // values make them hold in every quadrant. A 40 × 20 template at scale 1 turned by 90 degrees
    // has halfW 20 and halfH 10, giving hx 10 and hy 20.
    const float c = std::abs(std::cos(angle));
    const float n = std::abs(std::sin(angle));
    // Dividing makes a scale of 2 halve the box, in line with Mapping::Scaled below; templeteScale
    // must not be 0.
    const float halfW = static_cast<float>(templete->Width()) / 2.0f / templeteScale;
    const float halfH = static_cast<float>(templete->Height()) / 2.0f / templeteScale;
    const float hx = c * halfW + n * halfH;
    const float hy = n * halfW + c * halfH;
    PixelBlock block = FalloffBrush::Around(from, to, hx, hx, hy, hy, tex->Width(), tex->Height());
    block.ReadFrom(*tex);
    const int wiped =
        FalloffBrush::Template(block, from, to, angle, col, *templete, templeteScale, FalloffBrush::Mapping::Scaled);
    // The share adds up over stamps until ResetCanvas sets it back to 0: 655 wiped pixels of 65536
    // add about 0.01.
    if (pixelNum > 0)
        blankRate += static_cast<float>(wiped) / static_cast<float>(pixelNum);
    block.WriteTo(*tex);
    engine::Log::Info("blankRate:" + std::to_string(blankRate) +
                      " 1pix:" + std::to_string(pixelNum > 0 ? 1.0f / static_cast<float>(pixelNum) : 0.0f));
    needTexUpdate = true;
}

void PaintCanvas::TempleteErase(glm::vec2 from, glm::vec2 to, float angle,
                                const std::shared_ptr<engine::Texture>& templete)
{
    // Converts degrees to radians, which the cosine and sine in TemplateBrush expect; 45 becomes
    // about 0.785.
    TemplateBrush(from, to, angle * 0.017453292f, EraseColor(), templete);
}

engine::Color PaintCanvas::GetColor(int coordX, int coordY) const
{
    return tex ? tex->GetPixel(coordX, coordY) : engine::Color::Clear();
}
