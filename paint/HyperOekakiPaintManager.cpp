/*
 * Turns pointer samples into edits of a byte picture held in pixels and uploads the result from
 * Update. Each sample passes from ReadPointer to Stroke, which converts it to canvas pixels by a
 * ray cast and hands it to StrokeBrush or StrokePattern. The first stamps the current mask
 * straight into pixels through Draw; the second marks the layer held by texMaker, and
 * TakeInPattern merges that layer when the touch ends. The Switch methods set the brush type
 * together with what that brush needs, so brushType should not be changed alone. Start must run
 * first, since it sizes the picture and loads a mask.
 */
#include "paint/HyperOekakiPaintManager.h"

#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "paint/HyperOekakiStamp.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

ENGINE_DEFINE_TYPE(HyperOekakiPaintManager)

void HyperOekakiPaintManager::Describe(engine::TypeBuilder<HyperOekakiPaintManager>& type)
{
    type.Field("brush", &HyperOekakiPaintManager::brush)
        .Field("rainbowBrush", &HyperOekakiPaintManager::rainbowBrush)
        .Field("texMaker", &HyperOekakiPaintManager::texMaker)
        .Field("resolutionScale", &HyperOekakiPaintManager::resolutionScale)
        .Field("brushStroke", &HyperOekakiPaintManager::brushStroke)
        .Field("brushColor", &HyperOekakiPaintManager::brushColor)
        .Field("brushType", &HyperOekakiPaintManager::brushType)
        .Field("inputType", &HyperOekakiPaintManager::inputType)
        .Field("rainBowH", &HyperOekakiPaintManager::rainBowH)
        .Field("onTextureUpdate", &HyperOekakiPaintManager::onTextureUpdate)
        .Operation("SwitchRainbow", &HyperOekakiPaintManager::SwitchRainbow)
        .Operation("SwitchCustomBrush", &HyperOekakiPaintManager::SwitchCustomBrush)
        .Operation("SwitchStamp", &HyperOekakiPaintManager::SwitchStamp)
        .Operation("SwitchWhite", &HyperOekakiPaintManager::SwitchWhite)
        .Operation("ClearCanvas", &HyperOekakiPaintManager::ClearCanvas)
        .Operation("UpdateTexture", &HyperOekakiPaintManager::UpdateTexture);
}

namespace
{
// Developer keys: clear, and the rainbow and two pattern sets.
constexpr const char* CLEAR_KEY = "return";
constexpr const char* RAINBOW_KEY = "1";
constexpr const char* PATTERN_KEY = "2";
// Set numbers index the layer's brushes, not the keys: key 2 picks set 3 and key 3 picks set 0.
// The layer ignores a set it does not have.
constexpr int PATTERN_KEY_SET = 3;
constexpr const char* FIRST_PATTERN_KEY = "3";
constexpr int FIRST_PATTERN_KEY_SET = 0;
constexpr std::uint8_t START_BLUE = 255; // the empty canvas is a fully transparent blue

engine::Color FromHsv(float hue, float saturation, float value)
{
    // Dropping the whole part makes the hue cyclic, so 1.25 equals 0.25 and -0.25 equals 0.75. For
    // hue 0.5, saturation 1 and value 0.9, h is 3, f is 0, p is 0 and q is 0.9, giving (0, 0.9,
    // 0.9).
    const float h = (hue - std::floor(hue)) * 6.0f;
    // A tiny negative hue can round up to a fraction of exactly 1, making h 6; the remainder
    // brings it back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector)
    {
    case 0:
        return {value, t, p, 1.0f};
    case 1:
        return {q, value, p, 1.0f};
    case 2:
        return {p, value, t, 1.0f};
    case 3:
        return {p, q, value, 1.0f};
    case 4:
        return {t, p, value, 1.0f};
    default:
        return {value, p, q, 1.0f};
    }
}

bool Ends(engine::TouchPhase phase)
{
    // A cancelled touch ends the stroke too, or the next touch would join on to it.
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}
} // namespace

void HyperOekakiPaintManager::Start()
{
    inputType = InputType::TOUCH;
    mainRenderer.Reset(GetComponent<engine::MeshRenderer>());
    if (!mainRenderer)
        engine::Log::Warning("HyperOekakiPaintManager on " + GetGameObject().Path() +
                             ": no MeshRenderer, the picture is not shown");
    // Read before Show replaces the material's texture, because its size decides the canvas size.
    // The fallback multiplies the object's scale by resolutionScale and never goes below one
    // pixel.
    const std::shared_ptr<engine::Texture> authored =
        mainRenderer ? mainRenderer->GetMaterial().MainTexture() : nullptr;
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
    HyperOekakiStamp::ReadMask(brush.get(), customBrush, customBrushWidth, customBrushHeight);
    if (!brush || !rainbowBrush)
        engine::Log::Warning("HyperOekakiPaintManager on " + GetGameObject().Path() +
                             ": a brush mask is missing, its brushes draw nothing");
    pixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
    for (std::size_t i = 2; i < pixels.size(); i += 4)
        pixels[i] = START_BLUE;
    buffer = pixels;
    drawTexture = std::make_shared<engine::Texture>(texWidth, texHeight);
    drawTexture->filterMode = engine::FilterMode::Trilinear;
    drawTexture->wrapMode = engine::WrapMode::Clamp;
    drawTexture->LoadRawData(pixels);
    drawTexture->Apply();
    Show();
    // The canvas opens with the rainbow brush whatever brushType held before, and this replaces
    // the mask read above.
    SwitchRainbow();
}

void HyperOekakiPaintManager::Update()
{
    // Keys come before the pointer, so a brush chosen in this frame already applies to this
    // frame's stroke.
    ReadKeys();
    if (const auto pointer = ReadPointer())
        Stroke(*pointer);
    // UpdateTexture clears the flag, so its earlier value is kept to tell whether an upload took
    // place. Handlers are not called when the flag was clear or when no texture exists to upload
    // to. Direct calls to UpdateTexture or ClearCanvas do not reach them either.
    const bool changed = needTextureUpdate;
    UpdateTexture();
    if (changed && !needTextureUpdate)
        onTextureUpdate.Invoke();
}

void HyperOekakiPaintManager::ReadKeys()
{
    if (engine::Input::GetKeyDown(CLEAR_KEY))
        ClearCanvas();
    if (engine::Input::GetKeyDown(RAINBOW_KEY))
        SwitchRainbow();
    if (engine::Input::GetKeyDown(PATTERN_KEY))
        SwitchCustomBrush(PATTERN_KEY_SET);
    if (engine::Input::GetKeyDown(FIRST_PATTERN_KEY))
        SwitchCustomBrush(FIRST_PATTERN_KEY_SET);
}

// The first finger; with none down, the real mouse's left button stands in for it (a desktop has no fingers).
std::optional<HyperOekakiPaintManager::PointerSample> HyperOekakiPaintManager::ReadPointer() const
{
    if (engine::Input::TouchCount() > 0)
    {
        const engine::Touch touch = engine::Input::GetTouch(0);
        return PointerSample{touch.position, touch.phase};
    }
    const engine::MouseState& mouse = engine::Input::RealMouse();
    if (!mouse.present)
        return std::nullopt;
    // Release is tested first, so a click that starts and ends within one frame is reported as
    // Ended and the stroke state is reset.
    if (mouse.released[0])
        return PointerSample{mouse.position, engine::TouchPhase::Ended};
    if (mouse.pressed[0])
        return PointerSample{mouse.position, engine::TouchPhase::Began};
    if (mouse.held[0])
        return PointerSample{mouse.position, engine::TouchPhase::Moved};
    return std::nullopt;
}

void HyperOekakiPaintManager::Stroke(const PointerSample& pointer)
{
    // A second Began during a touch does not restart the stroke. isFirstTouch makes the next point
    // found on the canvas a starting point rather than the end of a segment.
    if (pointer.phase == engine::TouchPhase::Began && !isTouched)
    {
        isTouched = true;
        isFirstTouch = true;
    }
    // A sample that hits nothing leaves prevPoint as it was, so a stroke that leaves the canvas
    // and returns is joined by a straight line from its last point.
    const std::optional<glm::vec2> point = CanvasPointUnder(pointer.position);
    if (point)
    {
        if (brushType == BrushType::CUSTOM_BRUSH)
            StrokePattern(*point);
        else
            StrokeBrush(*point);
    }
    if (!Ends(pointer.phase))
        return;
    // The pattern is taken in even when the finger lifts off the canvas, so a reveal is never left hanging.
    if (brushType == BrushType::CUSTOM_BRUSH)
        TakeInPattern();
    isTouched = false;
    isFirstTouch = true;
}

std::optional<glm::vec2> HyperOekakiPaintManager::CanvasPointUnder(glm::vec2 screen) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    const engine::RaycastHit3D hit = engine::Physics3D::Raycast(engine::Ray3D{ray.origin, ray.direction});
    if (!hit)
        return std::nullopt;
    // Texture coordinates become pixels of this canvas: (0.5, 0.25) on 1024 × 512 is (512, 128).
    return hit.textureCoord * glm::vec2(static_cast<float>(texWidth), static_cast<float>(texHeight));
}

bool HyperOekakiPaintManager::TakeFirstPoint(glm::vec2 point)
{
    // True means the point was only stored and there is no segment yet. Callers must not measure
    // from prevPoint before this has returned false.
    if (!isFirstTouch)
        return false;
    prevPoint = point;
    isFirstTouch = false;
    return true;
}

void HyperOekakiPaintManager::StrokeBrush(glm::vec2 point)
{
    // The first contact only sets the starting point, so a tap without movement leaves no mark
    // with these brushes.
    if (TakeFirstPoint(point))
        return;
    const float moved = glm::distance(point, prevPoint);
    const glm::vec2 from = prevPoint;
    switch (brushType)
    {
    case BrushType::RAINBOW:
        // Returning without moving prevPoint lets short movements add up. Along a straight line, 4
        // pixels draw nothing; 7 more make 11, which passes the limit of 10 and places 20 stamps
        // 0.55 pixels apart.
        if (moved < RAINBOW_MIN_MOVE)
            return;
        // Counting from 1 leaves out the segment's start, and step 20 lands exactly on the new
        // point.
        for (int i = 1; i <= STROKE_STEPS; ++i)
        {
            rainBowH += RAINBOW_PHASE_STEP;
            // The sine swings the hue back and forth instead of running it round. From phase 0 the
            // hue is 0.5, after 25 stamps 1, after 75 stamps 0, and after 100 it is 0.5 again. The
            // phase is kept between segments and strokes, so the colours carry on where they
            // stopped.
            const float hue = (std::sin(2.0f * std::numbers::pi_v<float> * rainBowH) + 1.0f) / 2.0f;
            brushColor = FromHsv(hue, RAINBOW_SATURATION, RAINBOW_VALUE);
            Draw(from + (point - from) * static_cast<float>(i) / static_cast<float>(STROKE_STEPS));
        }
        break;
    case BrushType::STAMP:
        // One stamp is placed per sample however far the pointer went: with a spacing of 100, a
        // jump of 350 pixels gives one stamp at its end, and the distance then counts from there.
        if (moved < brushStroke)
            return;
        Draw(point);
        break;
    case BrushType::WHITE:
        for (int i = 1; i <= STROKE_STEPS; ++i)
            Draw(from + (point - from) * static_cast<float>(i) / static_cast<float>(STROKE_STEPS));
        break;
    // Stroke sends this type to StrokePattern, so the case only completes the switch.
    case BrushType::CUSTOM_BRUSH:
        return;
    }
    prevPoint = point;
}

void HyperOekakiPaintManager::StrokePattern(glm::vec2 point)
{
    HyperOekakiBrushTexMaker* layer = texMaker.Get();
    // Unlike StrokeBrush, a first contact already reveals, through the draw at the end. Points are
    // in canvas pixels, so the layer lines up with the canvas only when both have the same size.
    // Without a layer, prevPoint is still tracked.
    if (!TakeFirstPoint(point))
    {
        const glm::vec2 from = prevPoint;
        if (layer)
            for (int i = 1; i <= STROKE_STEPS; ++i)
                layer->Draw(from + (point - from) * static_cast<float>(i) / static_cast<float>(STROKE_STEPS));
        prevPoint = point;
    }
    if (layer)
        layer->Draw(point);
}

// The layer's current bytes, reveals of this frame included, replace the canvas where they are shown.
void HyperOekakiPaintManager::TakeInPattern()
{
    HyperOekakiBrushTexMaker* layer = texMaker.Get();
    if (!layer)
        return;
    // Only the area both pictures share is merged, aligned at pixel (0, 0). The widths can differ,
    // so each side is indexed with its own row length.
    const int width = std::min(texWidth, layer->texWidth);
    const int height = std::min(texHeight, layer->texHeight);
    const std::vector<std::uint8_t>& shown = layer->pixels;
    if (shown.size() == static_cast<std::size_t>(layer->texWidth) * layer->texHeight * 4 &&
        pixels.size() == static_cast<std::size_t>(texWidth) * texHeight * 4)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const std::uint8_t* from = &shown[static_cast<std::size_t>(x + y * layer->texWidth) * 4];
                // Hidden layer pixels still hold pattern colours, so they must be skipped to keep
                // the canvas as it was. Revealed ones carry the 255 written by the layer's Draw,
                // which makes the factor 1.
                if (from[3] == 0)
                    continue;
                std::uint8_t* to = &pixels[static_cast<std::size_t>(x + y * texWidth) * 4];
                const float factor = std::min(static_cast<float>(from[3]) / 255.0f, 1.0f);
                for (int c = 0; c < 4; ++c)
                    to[c] = HyperOekakiStamp::Toward(to[c], static_cast<float>(from[c]), factor);
            }
    // The merge has to be finished before Clear, because shown refers to the layer's own bytes and
    // Clear refills them with a new hidden pattern. When called from Update, the canvas is
    // uploaded later in the same frame.
    needTextureUpdate = true;
    layer->Clear();
}

void HyperOekakiPaintManager::Draw(glm::vec2 point)
{
    // The loops index both arrays without checks, so each length must match its stated size at 4
    // bytes a pixel.
    if (pixels.size() != static_cast<std::size_t>(texWidth) * texHeight * 4 ||
        customBrush.size() != static_cast<std::size_t>(customBrushWidth) * customBrushHeight * 4)
        return;
    const glm::ivec2 origin = HyperOekakiStamp::Origin(point, customBrushWidth, customBrushHeight, texWidth, texHeight);
    // Limits the loops to the part of the mask that lies on the canvas, so a stamp can hang over
    // an edge.
    const auto span = HyperOekakiStamp::Visible(origin, customBrushWidth, customBrushHeight, texWidth, texHeight);
    const float red = brushColor.r, green = brushColor.g, blue = brushColor.b;
    for (int by = span.firstY; by < span.endY; ++by)
        for (int bx = span.firstX; bx < span.endX; ++bx)
        {
            const std::uint8_t* m = &customBrush[static_cast<std::size_t>(bx + by * customBrushWidth) * 4];
            std::uint8_t* c = &pixels[static_cast<std::size_t>(origin.x + bx + (origin.y + by) * texWidth) * 4];
            // Mask alpha becomes the blend weight: 51 gives 0.2 and 255 gives 1.
            const float f = std::min(static_cast<float>(m[3]) / 255.0f, 1.0f);
            switch (brushType)
            {
            case BrushType::WHITE:
                // Erasing clears alpha only and leaves the colour bytes. Any mask alpha above 0
                // erases completely, so a soft mask edge cuts hard.
                if (m[3] != 0)
                    c[3] = 0;
                break;
            case BrushType::RAINBOW:
                // The rainbow ignores the mask's colours and uses its alpha alone. That alpha is
                // both weight and target for the picture's alpha: a mask value of 51 passes 51
                // with weight 0.2.
                c[0] = HyperOekakiStamp::Toward(c[0], red * 255.0f, f);
                c[1] = HyperOekakiStamp::Toward(c[1], green * 255.0f, f);
                c[2] = HyperOekakiStamp::Toward(c[2], blue * 255.0f, f);
                c[3] = HyperOekakiStamp::Toward(c[3], static_cast<float>(m[3]), f);
                break;
            case BrushType::STAMP:
                // The stamp tints the mask's own colours: green 235/255 over a mask byte of 255
                // aims at 235, and a black mask pixel stays black.
                c[0] = HyperOekakiStamp::Toward(c[0], red * static_cast<float>(m[0]), f);
                c[1] = HyperOekakiStamp::Toward(c[1], green * static_cast<float>(m[1]), f);
                c[2] = HyperOekakiStamp::Toward(c[2], blue * static_cast<float>(m[2]), f);
                c[3] = HyperOekakiStamp::Toward(c[3], static_cast<float>(m[3]), f);
                break;
            case BrushType::CUSTOM_BRUSH:
                break;
            }
        }
    needTextureUpdate = true;
}

void HyperOekakiPaintManager::SwitchRainbow()
{
    // brushColor is not set here because StrokeBrush computes it anew for each rainbow stamp.
    brushType = BrushType::RAINBOW;
    UseMask(rainbowBrush);
    brushStroke = 1.0f;
}

void HyperOekakiPaintManager::SwitchCustomBrush(int index)
{
    // The type changes even if the layer is missing or ignores the index. The canvas mask stays as
    // it is, since the layer reveals with its own. A valid index also discards reveals not yet
    // merged.
    brushType = BrushType::CUSTOM_BRUSH;
    if (HyperOekakiBrushTexMaker* layer = texMaker.Get())
        layer->SetBrush(index);
}

void HyperOekakiPaintManager::SwitchStamp()
{
    brushType = BrushType::STAMP;
    UseMask(brush);
    brushColor = STAMP_COLOR;
    // StrokeBrush reads this as the least distance between stamps, which keeps them apart instead
    // of forming a line.
    brushStroke = STAMP_STROKE;
}

void HyperOekakiPaintManager::SwitchWhite()
{
    brushType = BrushType::WHITE;
    // The eraser shares the rainbow's mask, so both cover the same shape.
    UseMask(rainbowBrush);
    brushColor = engine::Color::White();
    brushStroke = 1.0f;
}

void HyperOekakiPaintManager::ClearCanvas()
{
    // Blue is zeroed as well, so a cleared canvas is transparent black, unlike the blue one Start
    // makes. The upload is immediate and does not wait for Update; the pattern layer is not
    // touched.
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    if (!drawTexture)
        return;
    drawTexture->LoadRawData(pixels);
    drawTexture->Apply();
    Show();
}

void HyperOekakiPaintManager::UpdateTexture()
{
    if (!needTextureUpdate || !drawTexture)
        return;
    drawTexture->LoadRawData(pixels);
    drawTexture->Apply();
    needTextureUpdate = false;
}

std::uint8_t HyperOekakiPaintManager::CalcCustomBrushPixel(std::uint8_t current, std::uint8_t custom,
                                                           std::uint8_t color, std::uint8_t alpha)
{
    // The product is formed as int, so 255 × 255 does not overflow, and the division truncates:
    // 200 × 128 / 255 gives 100.
    const int tint = custom * color / 255;
    const float f = std::min(static_cast<float>(alpha) / 255.0f, 1.0f);
    return HyperOekakiStamp::Toward(current, static_cast<float>(tint), f);
}

void HyperOekakiPaintManager::UseMask(const std::shared_ptr<engine::Texture>& mask)
{
    // The mask's bytes and size are replaced together, as Draw requires. A switch during a stroke
    // takes effect from the next stamp.
    HyperOekakiStamp::ReadMask(mask.get(), customBrush, customBrushWidth, customBrushHeight);
}

void HyperOekakiPaintManager::Show()
{
    // The material is given the texture object once; later uploads refill that same object.
    if (mainRenderer)
        mainRenderer->GetMaterial().SetMainTexture(drawTexture);
}
