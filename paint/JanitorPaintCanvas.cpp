/*
 * Paints, wipes and restores a picture in place. Start calls ResetCanvas, which reloads the base
 * picture and sets the pixel count and clear colour used by later wiping. Brush and Erase pass a
 * segment to FalloffBrush::SoftStroke, while the template calls work on a copied block of pixels
 * and add the wiped ones to blankRate. None of these methods calls Apply itself: Update does so
 * while numPainting is above 0, so the painting side has to keep that counter raised.
 */
#include "paint/JanitorPaintCanvas.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "paint/FalloffBrush.h"

#include <glm/geometric.hpp>

#include <string>

ENGINE_DEFINE_TYPE(JanitorPaintCanvas)

namespace
{
constexpr float SHORTEST_STAMP = 1e-5f; // pixels; a shorter segment stamps nothing
}

void JanitorPaintCanvas::Describe(engine::TypeBuilder<JanitorPaintCanvas>& type)
{
    type.Field("baseTexture", &JanitorPaintCanvas::baseTexture)
        .Field("defaultTexture", &JanitorPaintCanvas::defaultTexture)
        .Field("backgroundColor", &JanitorPaintCanvas::backgroundColor)
        .Field("brushWidth", &JanitorPaintCanvas::brushWidth)
        .Field("brushHardness", &JanitorPaintCanvas::brushHardness)
        .Field("brushColor", &JanitorPaintCanvas::brushColor)
        .Field("eraserWidth", &JanitorPaintCanvas::eraserWidth)
        .Field("eraserHardness", &JanitorPaintCanvas::eraserHardness)
        .Field("EraseAlpha", &JanitorPaintCanvas::EraseAlpha)
        .Field("templeteScale", &JanitorPaintCanvas::templeteScale)
        .Field("pixelNum", &JanitorPaintCanvas::pixelNum)
        .Field("blankRate", &JanitorPaintCanvas::blankRate)
        .Field("numPainting", &JanitorPaintCanvas::numPainting)
        .Operation("ResetCanvas", &JanitorPaintCanvas::ResetCanvas)
        .Operation("ClearAll", &JanitorPaintCanvas::ClearAll);
}

void JanitorPaintCanvas::Start()
{
    if (baseTexture)
        ResetCanvas();
}

void JanitorPaintCanvas::Update()
{
    if (baseTexture && numPainting > 0)
        baseTexture->Apply();
}

void JanitorPaintCanvas::ResetCanvas()
{
    if (!baseTexture)
        return;
    // LoadRawData takes the bytes as they are, so both pictures need the same width and height.
    // Otherwise the base keeps its pixels, but the counters and clearColor below are still set.
    if (defaultTexture && defaultTexture->Width() == baseTexture->Width() &&
        defaultTexture->Height() == baseTexture->Height())
    {
        baseTexture->LoadRawData(defaultTexture->Pixels());
        baseTexture->Apply();
    }
    else
        engine::Log::Warning(Name() + ": JanitorPaintCanvas has no default picture of its base's size to restore");
    pixelNum = baseTexture->Width() * baseTexture->Height();
    blankRate = 0.0f;
    clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, 0.0f};
}

void JanitorPaintCanvas::Brush(glm::vec2 from, glm::vec2 to)
{
    Brush(from, to, brushWidth, brushColor, brushHardness);
}

void JanitorPaintCanvas::Brush(glm::vec2 from, glm::vec2 to, float rad, engine::Color col, float hardness)
{
    if (!baseTexture)
        return;
    FalloffBrush::SoftStroke(*baseTexture, from, to, rad, col, hardness);
}

void JanitorPaintCanvas::Erase(glm::vec2 from, glm::vec2 to)
{
    // Erasing is painting in another colour: clearColor with alpha 0 when EraseAlpha is set, else
    // backgroundColor.
    Brush(from, to, eraserWidth, EraseColor(), eraserHardness);
}

void JanitorPaintCanvas::TemplateBrush(glm::vec2 from, glm::vec2 to, float angle,
                                       const std::shared_ptr<engine::Texture>& templete)
{
    // The overload that takes a colour has no such length test, so calling it directly goes on
    // even when both ends coincide.
    if (glm::length(to - from) < SHORTEST_STAMP)
        return;
    TemplateBrush(from, to, angle, brushColor, templete);
}

void JanitorPaintCanvas::TemplateBrush(glm::vec2 from, glm::vec2 to, float angle, engine::Color col,
                                       const std::shared_ptr<engine::Texture>& templete)
{
    if (!baseTexture || !templete)
        return;
    const float w = static_cast<float>(templete->Width());
    const float h = static_cast<float>(templete->Height());
    PixelBlock block = FalloffBrush::Around(from, to, h, h, w, h, baseTexture->Width(), baseTexture->Height());
    // The block is a working copy: it has to be filled before Template draws into it and written
    // back afterwards, or the stamp is lost.
    block.ReadFrom(*baseTexture);
    const int wiped =
        FalloffBrush::Template(block, from, to, angle, col, *templete, templeteScale, FalloffBrush::Mapping::Divided);
    // 500 wiped pixels of 10000 add 0.05. The test keeps a count of 0, as before the first
    // ResetCanvas, from dividing by zero.
    if (pixelNum > 0)
        blankRate += static_cast<float>(wiped) / static_cast<float>(pixelNum);
    block.WriteTo(*baseTexture);
    engine::Log::Info("blankRate:" + std::to_string(blankRate) +
                      "1pix:" + std::to_string(pixelNum > 0 ? 1.0f / static_cast<float>(pixelNum) : 0.0f));
}

void JanitorPaintCanvas::TempleteErase(glm::vec2 from, glm::vec2 to, float angle,
                                       const std::shared_ptr<engine::Texture>& templete)
{
    if (glm::length(to - from) < SHORTEST_STAMP)
        return;
    // The angle arrives in degrees and is passed on in radians: 90 becomes about 1.5708.
    TemplateBrush(from, to, angle * 0.017453292f, EraseColor(), templete);
}

void JanitorPaintCanvas::ClearAll()
{
    if (!baseTexture)
        return;
    pixelNum = baseTexture->Width() * baseTexture->Height();
    // Built afresh from backgroundColor, since clearColor dates from the last ResetCanvas.
    const engine::Color clear{backgroundColor.r, backgroundColor.g, backgroundColor.b, 0.0f};
    baseTexture->Resize(baseTexture->Width(), baseTexture->Height(), clear);
    baseTexture->Apply();
}
