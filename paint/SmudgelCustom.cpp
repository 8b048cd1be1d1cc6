/*
 * Runs a paintable canvas: the picture is an RGBA byte buffer that mouse and touch input edit and
 * that is copied into a texture on the object's material. Each frame, input positions become
 * canvas pixels through a raycast, the draw mode decides what is painted there, and one upload
 * follows if textureNeedsUpdate was set. Set-up has to settle the canvas size first, because the
 * undo copy, the mask and the lock buffer are only used while their byte count equals the
 * picture's. Discs, lines and texture stamps go through BrushStamp, fills and lock areas through
 * RegionFill, and both work on these same buffers.
 */
#include "paint/SmudgelCustom.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "paint/PaintTools.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

using engine::Log;

ENGINE_DEFINE_TYPE(SmudgelCustom)

namespace
{
// Larger canvases would come only from bad scene data (a huge resolution scaler) and could not be allocated.
constexpr int MAX_CANVAS_SIDE = 8192;
constexpr const char* MASK_PROPERTY = "_MaskTex";

// A text shorter than the prefix compares unequal, since substr cuts the count to what is there. A
// longer name that begins with the prefix still matches, so a material name may carry a suffix.
bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

} // namespace

// Makes the settings and operations reachable by their string names. DrawPoint is overloaded, so
// its cast is needed to pick the version that takes pixel coordinates; the one that takes a byte
// offset is not registered.
void SmudgelCustom::Describe(engine::TypeBuilder<SmudgelCustom>& type)
{
    type.Field("enableMouse", &SmudgelCustom::enableMouse)
        .Field("enableTouch", &SmudgelCustom::enableTouch)
        .Field("paintLayerMask", &SmudgelCustom::paintLayerMask)
        .Field("createCanvasMesh", &SmudgelCustom::createCanvasMesh)
        .Field("connectBrushStokes", &SmudgelCustom::connectBrushStokes)
        .Field("paintColor", &SmudgelCustom::paintColor)
        .Field("resolutionScaler", &SmudgelCustom::resolutionScaler)
        .Field("brushSize", &SmudgelCustom::brushSize)
        .Field("brushSizeMin", &SmudgelCustom::brushSizeMin)
        .Field("brushSizeMax", &SmudgelCustom::brushSizeMax)
        .Field("useAdditiveColors", &SmudgelCustom::useAdditiveColors)
        .Field("brushAlphaStrength", &SmudgelCustom::brushAlphaStrength)
        .Field("drawMode", &SmudgelCustom::drawMode)
        .Field("useLockArea", &SmudgelCustom::useLockArea)
        .Field("useMaskLayerOnly", &SmudgelCustom::useMaskLayerOnly)
        .Field("useThreshold", &SmudgelCustom::useThreshold)
        .Field("paintThreshold", &SmudgelCustom::paintThreshold)
        .Field("canDrawOnBlack", &SmudgelCustom::canDrawOnBlack)
        .Field("canvasSizeAdjust", &SmudgelCustom::canvasSizeAdjust)
        .Field("targetTexture", &SmudgelCustom::targetTexture)
        .Field("filterMode", &SmudgelCustom::filterMode)
        .Field("clearColor", &SmudgelCustom::clearColor)
        .Field("useMaskImage", &SmudgelCustom::useMaskImage)
        .Field("maskTex", &SmudgelCustom::maskTex)
        .Field("useCustomBrushes", &SmudgelCustom::useCustomBrushes)
        .Field("customBrushes", &SmudgelCustom::customBrushes)
        .Field("useCustomBrushAlpha", &SmudgelCustom::useCustomBrushAlpha)
        .Field("selectedBrush", &SmudgelCustom::selectedBrush)
        .Field("useCustomBrushEraser", &SmudgelCustom::useCustomBrushEraser)
        .Field("undoEnabled", &SmudgelCustom::undoEnabled)
        .Field("useColorCustomBrush", &SmudgelCustom::useColorCustomBrush)
        .Field("textureNeedsUpdate", &SmudgelCustom::textureNeedsUpdate)
        .Field("onTextureUpdate", &SmudgelCustom::onTextureUpdate)
        .Operation("InitializeEverything", &SmudgelCustom::InitializeEverything)
        .Operation("ClearImage", &SmudgelCustom::ClearImage)
        .Operation("ClearImageWithImage", &SmudgelCustom::ClearImageWithImage)
        .Operation("DoUndo", &SmudgelCustom::DoUndo)
        .Operation("DrawCircle", &SmudgelCustom::DrawCircle)
        .Operation("DrawCustomBrush", &SmudgelCustom::DrawCustomBrush)
        .Operation("DrawLine", &SmudgelCustom::DrawLine)
        .Operation("DrawPoint", static_cast<void (SmudgelCustom::*)(int, int)>(&SmudgelCustom::DrawPoint))
        .Operation("GetCurrentBrush", &SmudgelCustom::GetCurrentBrush)
        .Operation("ReadClearingImage", &SmudgelCustom::ReadClearingImage)
        .Operation("ReadMaskImage", &SmudgelCustom::ReadMaskImage)
        .Operation("SetBrushSize", &SmudgelCustom::SetBrushSize)
        .Operation("SetDrawModeBrush", &SmudgelCustom::SetDrawModeBrush)
        .Operation("SetDrawModeFill", &SmudgelCustom::SetDrawModeFill)
        .Operation("SetDrawModeMoflis", &SmudgelCustom::SetDrawModeMoflis)
        .Operation("HideUI", &SmudgelCustom::HideUI)
        .Operation("ShowUI", &SmudgelCustom::ShowUI);
}

void SmudgelCustom::Awake()
{
    useNewUI = false;
    InitializeEverything();
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up

void SmudgelCustom::InitializeEverything()
{
    if (enableMouse && enableTouch)
        Log::Warning("You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work..");
    // Must come before the quad and the canvas size are worked out, as both read canvasSizeAdjust.
    ScaleCanvasAdjust();
    _pixelUVs.assign(FINGER_SLOTS, glm::vec2(0.0f));
    _pixelUVOlds.assign(FINGER_SLOTS, glm::vec2(0.0f));
    // Starting as outside makes a finger's first hit set its old point to the new one, so no line
    // is drawn from (0, 0).
    _fingerOutside.assign(FINGER_SLOTS, true);
    if (createCanvasMesh)
        CreateFullScreenQuad();
    else
        CheckCustomMesh();

    auto* renderer = GetComponent<engine::Renderer>();
    engine::Material* material = renderer ? &renderer->GetMaterial() : nullptr;
    if (!renderer)
        Log::Error(Name() + ": SmudgelCustom has no renderer to show the canvas on");
    // Also turns useMaskImage off when the mask can't be used, so it has to run before that flag
    // is read further down.
    ChooseCanvasSize(material);
    if (material && !material->HasProperty(targetTexture))
        Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");
    CreateCanvasTexture(material);

    _undoPixels.clear(); // the first clearing has nothing to keep
    // An empty buffer means that none exists: DrawCircle and HasMask compare these sizes with that
    // of the picture.
    _lockMaskPixels.clear();
    _maskPixels.clear();
    ClearImage();
    _tex->filterMode = filterMode;
    _tex->wrapMode = engine::WrapMode::Clamp;
    // Read only now because a clearing image may have replaced the size picked by
    // ChooseCanvasSize.
    if (useMaskImage)
        ReadMaskImage();
    // TakeUndoSnapshot does nothing while the undo buffer is empty, so this first copy is what
    // switches undo on. An undo before any stroke gives back the cleared canvas.
    if (undoEnabled)
        _undoPixels = _pixels;
    // A zeroed buffer of full size marks each pixel as outside, until a press on the canvas marks
    // a region.
    if (useLockArea)
        NewLockBuffer();
    // Needs the final canvas size, from which it derives the last positions where the brush still
    // fits.
    if (useCustomBrushes)
        GetCurrentBrush();
}

void SmudgelCustom::ScaleCanvasAdjust()
{
    // Scales the margins with the screen height; at exactly BASE_HEIGHT only _scaleAdjust is left.
    // The casts keep the fraction that an integer division would drop.
    canvasSizeAdjust *= _scaleAdjust * static_cast<float>(engine::Screen::Height()) / static_cast<float>(BASE_HEIGHT);
}

// Only reports problems and changes nothing. HitTest finds the canvas by raycast, so an object
// without a collider would get no strokes.
void SmudgelCustom::CheckCustomMesh()
{
    if (connectBrushStokes)
        Log::Warning("Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh borders "
                     "wrapping");
    if (!GetComponent<engine::MeshCollider3D>())
        Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh)
        Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
}

void SmudgelCustom::CreateFullScreenQuad()
{
    engine::Camera* cam = engine::Camera::Main();
    _cam.Reset(cam);
    // Without a camera no mesh is built, but set-up goes on and still creates the picture and its
    // texture.
    if (!cam)
    {
        Log::Error(Name() + ": SmudgelCustom found no main camera to lay the canvas out for");
        return;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    PaintTools::FullScreenQuad(*cam, GetTransform(), canvasSizeAdjust, *mesh);

    // Components that are already there are reused, so running set-up again replaces the mesh
    // instead of adding a second filter or collider.
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter)
        filter = &GetGameObject().AddComponent<engine::MeshFilter>();
    filter->mesh = mesh;
    auto* collider = GetComponent<engine::MeshCollider3D>();
    if (!collider)
        collider = &GetGameObject().AddComponent<engine::MeshCollider3D>();
    // The collider gets the same vertices and texture coordinates as the visible mesh, which lets
    // HitTest turn a hit's texture coordinate straight into a pixel of the picture.
    collider->SetMesh({mesh->vertices, mesh->uv, mesh->triangles});
}

void SmudgelCustom::ChooseCanvasSize(engine::Material* material)
{
    if (useMaskImage && !maskTex)
    {
        Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
        // Keeps the size branch below from dereferencing a null maskTex.
        useMaskImage = false;
    }
    else if (useMaskImage && material &&
             (StartsWith(material->name, "CanvasWithAlpha") || StartsWith(material->name, "CanvasDefault")))
    {
        Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
                     "'useMaskImage'");
        Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
                     "'useMaskLayerOnly'");
        useMaskLayerOnly = false;
        useMaskImage = false;
        maskTex.reset();
    }
    // A refused mask image leaves the screen to decide the size, so such a canvas still has one.
    if (useMaskImage)
    {
        // With a mask in use the canvas takes the mask's size, so that one mask pixel belongs to
        // one picture pixel.
        _texWidth = maskTex->Width();
        _texHeight = maskTex->Height();
        if (material)
            material->SetTexture(MASK_PROPERTY, maskTex);
    }
    else
    {
        // The result is cut to a whole number: a screen 1081 wide with a scaler of 0.5 and an
        // adjustment of 10 gives 550.5, so 550. AllocateBuffers later brings results below 1 or
        // too large into range.
        _texWidth =
            static_cast<int>(static_cast<float>(engine::Screen::Width()) * resolutionScaler + canvasSizeAdjust.x);
        _texHeight =
            static_cast<int>(static_cast<float>(engine::Screen::Height()) * resolutionScaler + canvasSizeAdjust.y);
    }
}

void SmudgelCustom::CreateCanvasTexture(engine::Material* material)
{
    // A texture already set on the material's target property becomes the clearing image. It has
    // to be fetched before _tex is put on that same property.
    _clearingImage = material ? material->GetTexture(targetTexture) : nullptr;
    _usingClearingImage = false;
    _clearPixels.clear();
    if (_clearingImage)
    {
        // Allocates the buffers itself, at the image's size instead of the one chosen before,
        // hence the early return.
        ReadClearingImage();
        return;
    }
    AllocateBuffers();
    if (material)
        material->SetTexture(targetTexture, _tex);
}

void SmudgelCustom::ReadClearingImage()
{
    if (!_clearingImage)
    {
        Log::Warning(Name() + ": SmudgelCustom has no clearing image to read");
        return;
    }
    _usingClearingImage = true;
    _texWidth = _clearingImage->Width();
    _texHeight = _clearingImage->Height();
    // Comes before the read because it may clamp the size, and the image has to be read at the
    // size the canvas really gets.
    AllocateBuffers();
    _clearPixels = PaintTools::ReadTextureBytes(*_clearingImage, _texWidth, _texHeight);
    // Only the texture shows the image at this point. The picture buffer was just zeroed and gets
    // the image when a clearing runs, as set-up does right after.
    LoadIntoTexture(_clearPixels);
    if (auto* renderer = GetComponent<engine::Renderer>())
        renderer->GetMaterial().SetTexture(targetTexture, _tex);
}

void SmudgelCustom::ReadMaskImage()
{
    if (!maskTex)
    {
        Log::Warning(Name() + ": SmudgelCustom has no mask image to read");
        return;
    }
    // Read at the canvas size rather than the mask's own, because HasMask accepts only a mask with
    // as many bytes as the picture.
    _maskPixels = PaintTools::ReadTextureBytes(*maskTex, _texWidth, _texHeight);
}

void SmudgelCustom::AllocateBuffers()
{
    if (_texWidth < 1 || _texHeight < 1 || _texWidth > MAX_CANVAS_SIDE || _texHeight > MAX_CANVAS_SIDE)
    {
        Log::Error(Name() + ": SmudgelCustom canvas of " + std::to_string(_texWidth) + " x " +
                   std::to_string(_texHeight) + " pixels is out of range 1 to " + std::to_string(MAX_CANVAS_SIDE) +
                   "; using the nearest size in range");
        // Each side is clamped alone, so 9000 x 600 becomes 8192 x 600 and a side of 0 becomes 1.
        // The picture is therefore never empty after this.
        _texWidth = std::clamp(_texWidth, 1, MAX_CANVAS_SIDE);
        _texHeight = std::clamp(_texHeight, 1, MAX_CANVAS_SIDE);
    }
    // Four bytes per pixel, all zero, which is transparent black. The largest canvas, 8192 x 8192,
    // takes 268,435,456 bytes, and the undo copy takes as much again.
    _pixels.assign(static_cast<std::size_t>(_texWidth) * static_cast<std::size_t>(_texHeight) * 4, 0);
    _tex = std::make_shared<engine::Texture>(_texWidth, _texHeight);
    _tex->SetName(Name() + " canvas");
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void SmudgelCustom::Update()
{
    if (enableMouse)
        MouseStroke();
    if (enableTouch)
        TouchStrokes();
    // Runs after both kinds of input, so strokes show in the same frame and many stamps cost a
    // single upload.
    Upload();
}

void SmudgelCustom::Upload()
{
    if (!textureNeedsUpdate)
        return;
    // Reset before the event is raised, so a listener that paints and sets the flag again gets its
    // upload in the next frame.
    textureNeedsUpdate = false;
    LoadIntoTexture(_pixels);
    onTextureUpdate.Invoke();
}

void SmudgelCustom::LoadIntoTexture(std::span<const std::uint8_t> bytes)
{
    // Bytes of any other size than the texture's are dropped without a message, and the texture
    // keeps what it shows.
    if (!_tex || bytes.size() != _tex->Pixels().size())
        return;
    _tex->LoadRawData(bytes);
    _tex->Apply();
}

// Writes point only when the result is Canvas; otherwise the caller's value stays as it was.
// Nothing means no camera or no hit, Other that a different object took the ray.
SmudgelCustom::CanvasHit SmudgelCustom::HitTest(glm::vec2 screen, glm::vec2& point) const
{
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam)
        return CanvasHit::Nothing;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    const engine::RaycastHit3D hit =
        engine::Physics3D::Raycast({ray.origin, ray.direction}, engine::Physics3D::INFINITE_DISTANCE, paintLayerMask);
    if (!hit)
        return CanvasHit::Nothing;
    if (hit.Object() != &GetGameObject())
        return CanvasHit::Other;
    // A coordinate of exactly 1 would name the pixel past the last one.
    point = hit.textureCoord * glm::vec2(_texWidth, _texHeight);
    // On a canvas 512 wide, a coordinate of 0.5 gives 256, while 1 gives 512 and is held to 511.
    point.x = std::clamp(point.x, 0.0f, static_cast<float>(_texWidth - 1));
    point.y = std::clamp(point.y, 0.0f, static_cast<float>(_texHeight - 1));
    return CanvasHit::Canvas;
}

// The steps of a press depend on their order: the undo copy and the lock area come before the
// first paint, and the old point is reset before the joining step at the end.
void SmudgelCustom::MouseStroke()
{
    if (engine::Input::GetKeyDown("u"))
        DoUndo();
    const glm::vec2 screen(engine::Input::MousePosition());
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    glm::vec2 point{0.0f};
    if (pressed)
    {
        const CanvasHit at = HitTest(screen, point);
        // A press elsewhere (an undo button, say) must not overwrite the picture that undo would bring back.
        if (at == CanvasHit::Canvas)
            TakeUndoSnapshot();
        if (useLockArea)
        {
            if (at != CanvasHit::Canvas)
                return;
            // Rebuilt at each press on the canvas, because DrawCircle hands this buffer to the
            // disc stamp as its limit.
            CreateAreaLockMask(static_cast<int>(point.x), static_cast<int>(point.y));
        }
    }
    if (engine::Input::GetMouseButton(0))
    {
        // Tested again because the block above runs only on the frame of the press, while a held
        // button needs a new point each frame.
        const CanvasHit at = HitTest(screen, point);
        if (at == CanvasHit::Nothing)
        {
            // Remembered so that the next hit starts a new segment. Without it, a stroke leaving
            // at one edge and returning at another would be joined by a line across the picture.
            _wentOutside = true;
            return;
        }
        if (at == CanvasHit::Other)
            return;
        _pixelUVOld = _pixelUV;
        _pixelUV = point;
        if (_wentOutside)
        {
            _wentOutside = false;
            _pixelUVOld = _pixelUV;
        }
        // Holding still fills once; a press always fills, even after a press off the canvas (a tool button) made
        // this point the stroke's previous one, or a tap just repeated the last point in a new colour.
        const bool moved = glm::dot(_pixelUV - _pixelUVOld, _pixelUV - _pixelUVOld) >= 1e-10f;
        // The test above uses the squared distance, so 1e-10 stands for a move of 0.00001 pixel.
        // Only the fills look at the last argument; discs and texture stamps are repeated on each
        // frame held.
        PaintAt(_pixelUV, true, pressed || moved);
        textureNeedsUpdate = true;
    }
    if (pressed)
    {
        if (HitTest(screen, point) != CanvasHit::Canvas)
            return;
        _pixelUVOld = _pixelUV; // a new stroke never joins the previous one
    }
    // Points no further apart than brushSize are left as they are. With a size of 10, a move from
    // (100, 100) to (130, 100) is joined, one to (108, 100) is not.
    if (connectBrushStokes && glm::distance(_pixelUVOld, _pixelUV) > static_cast<float>(brushSize))
    {
        if (drawMode == DrawMode::CustomBrush)
            DrawLineWithBrush(_pixelUVOld, _pixelUV);
        else if (drawMode == DrawMode::Default)
            DrawLine(_pixelUVOld, _pixelUV);
        textureNeedsUpdate = true;
        // This step is also reached when no button is held. Without the reset, the same line would
        // be drawn again on each following frame.
        _pixelUVOld = _pixelUV;
    }
}

void SmudgelCustom::TouchStrokes()
{
    const auto touches = engine::Input::Touches();
    for (std::size_t i = 0; i < touches.size(); ++i)
    {
        _touch = touches[i];
        bool stop = false;
        TouchStroke(touches[i], stop);
        // One finger can end the frame for those after it. If the second of three touches lands on
        // another object, the first has already painted, and the second and third are marked as
        // outside.
        if (!stop)
            continue;
        // Fingers left out this frame have no fresh point to join their next one to.
        for (std::size_t j = i; j < touches.size(); ++j)
            if (touches[j].fingerId >= 0 && touches[j].fingerId < FINGER_SLOTS)
                _fingerOutside[static_cast<std::size_t>(touches[j].fingerId)] = true;
        return;
    }
}

void SmudgelCustom::TouchStroke(const engine::Touch& touch, bool& stop)
{
    const int id = touch.fingerId;
    // The id is the index into the per-finger arrays, so touches with an id beyond them are
    // ignored.
    if (id < 0 || id >= FINGER_SLOTS)
        return;
    const auto slot = static_cast<std::size_t>(id);
    const bool began = touch.phase == engine::TouchPhase::Began;
    // A finger that rests or lifts paints nothing and keeps its last point.
    if (!began && touch.phase != engine::TouchPhase::Moved)
        return;
    glm::vec2 point{0.0f};
    if (began)
    {
        const CanvasHit at = HitTest(touch.position, point);
        if (at == CanvasHit::Canvas)
            TakeUndoSnapshot();
        if (useLockArea)
        {
            if (at != CanvasHit::Canvas)
            {
                _wentOutside = _wentOutside || at == CanvasHit::Nothing;
                stop = true;
                return;
            }
            // _pixelUV, _pixelUVOld and _wentOutside are the fields MouseStroke uses too. The
            // finger's own segment is kept in the arrays indexed by slot.
            _pixelUV = point;
            if (_wentOutside)
            {
                _wentOutside = false;
                _pixelUVOld = _pixelUV;
            }
            CreateAreaLockMask(static_cast<int>(point.x), static_cast<int>(point.y));
        }
    }
    // A moving finger has not been tested yet, as the block above runs only when a touch begins.
    const CanvasHit at = HitTest(touch.position, point);
    if (at == CanvasHit::Other)
    {
        stop = true;
        return;
    }
    if (at == CanvasHit::Canvas)
    {
        _pixelUVOlds[slot] = _pixelUVs[slot];
        _pixelUVs[slot] = point;
        // Back on the canvas after a miss, a finger starts a new segment, as the mouse does.
        if (_fingerOutside[slot])
        {
            _fingerOutside[slot] = false;
            _pixelUVOlds[slot] = point;
        }
        PaintAt(point, false, true);
        textureNeedsUpdate = true;
    }
    else
        _fingerOutside[slot] = true;
    // Makes the distance below 0 for a new touch, so it is never joined to the place where the
    // same finger id last painted, even if this touch missed the canvas.
    if (began)
        _pixelUVOlds[slot] = _pixelUVs[slot];
    if (connectBrushStokes && glm::distance(_pixelUVOlds[slot], _pixelUVs[slot]) > static_cast<float>(brushSize))
    {
        // The texture brush is joined for the mouse only.
        if (drawMode == DrawMode::Default)
            DrawLine(_pixelUVOlds[slot], _pixelUVs[slot]);
        textureNeedsUpdate = true;
        _pixelUVOlds[slot] = _pixelUVs[slot];
    }
}

void SmudgelCustom::PaintAt(glm::vec2 point, bool fromMouse, bool moved)
{
    // Points from HitTest are never negative, so cutting the fraction rounds down: 99.7 falls in
    // pixel 99.
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    switch (drawMode)
    {
    case DrawMode::FloodFill:
        // A touch fills on each call, so again with each move. The mouse fills only when moved is
        // true, and only the mouse path chooses between the picture and the mask fills.
        if (!fromMouse)
            useThreshold ? FloodFillWithTreshold(x, y) : FloodFill(x, y);
        else if (moved && useThreshold)
            useMaskLayerOnly ? FloodFillMaskOnlyWithThreshold(x, y) : FloodFillWithTreshold(x, y);
        else if (moved)
            useMaskLayerOnly ? FloodFillMaskOnly(x, y) : FloodFill(x, y);
        break;
    case DrawMode::CustomBrush:
        DrawCustomBrush(x, y, 0.0f);
        break;
    case DrawMode::Default:
        DrawCircle(x, y);
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Undo and clearing

void SmudgelCustom::TakeUndoSnapshot()
{
    // Holds one step only: each snapshot replaces the one before, so undo returns to the state
    // before the latest stroke or clearing.
    if (undoEnabled && !_undoPixels.empty() && _undoPixels.size() == _pixels.size())
        _undoPixels = _pixels;
}

void SmudgelCustom::DoUndo()
{
    if (!undoEnabled || _undoPixels.empty() || _undoPixels.size() != _pixels.size())
        return;
    // Copied rather than swapped, so a second undo in a row gives the same picture and there is no
    // redo. The texture is loaded at once, without raising onTextureUpdate.
    _pixels = _undoPixels;
    LoadIntoTexture(_undoPixels);
}

void SmudgelCustom::ClearImage()
{
    // Taken before anything is overwritten, so a clearing can be undone too. During set-up the
    // undo buffer is still empty and this does nothing.
    TakeUndoSnapshot();
    if (_usingClearingImage)
    {
        ClearImageWithImage();
        return;
    }
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
    {
        _pixels[i] = clearColor.r;
        _pixels[i + 1] = clearColor.g;
        _pixels[i + 2] = clearColor.b;
        _pixels[i + 3] = clearColor.a;
    }
    LoadIntoTexture(_pixels);
}

void SmudgelCustom::ClearImageWithImage()
{
    // Copying an image of another size would resize the picture, and it would no longer match the
    // texture, the mask or the lock buffer.
    if (_clearPixels.empty() || _clearPixels.size() != _pixels.size())
    {
        Log::Warning(Name() + ": SmudgelCustom has no clearing image to clear with");
        return;
    }
    _pixels = _clearPixels;
    LoadIntoTexture(_clearPixels);
}

// ---------------------------------------------------------------------------------------------------------------
// Pixels

Color32 SmudgelCustom::PixelAt(int x, int y) const
{
    // Outside the canvas the result has alpha 0, which the black test in DrawCircle does not count
    // as black.
    if (x < 0 || y < 0 || x >= _texWidth || y >= _texHeight)
        return {0, 0, 0, 0};
    const std::uint8_t* p =
        _pixels.data() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * _texWidth) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void SmudgelCustom::DrawPoint(int x, int y)
{
    if (x < 0 || y < 0 || x >= _texWidth || y >= _texHeight)
        return;
    // Rows follow each other without gaps. On a canvas 512 wide, pixel (3, 2) starts at byte (3 +
    // 2 * 512) * 4 = 4108.
    DrawPoint((static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * _texWidth) * 4);
}

void SmudgelCustom::DrawPoint(std::size_t pixel)
{
    // The argument is a byte offset, not a pixel number, and has to be a multiple of 4, or the
    // colour would spread over two pixels.
    if (pixel + 4 > _pixels.size())
        return;
    _pixels[pixel] = paintColor.r;
    _pixels[pixel + 1] = paintColor.g;
    _pixels[pixel + 2] = paintColor.b;
    _pixels[pixel + 3] = paintColor.a;
}

// ---------------------------------------------------------------------------------------------------------------
// Brushes and lines

void SmudgelCustom::DrawCircle(int x, int y)
{
    const int r = brushSize;
    // The limits passed for the centre leave room for the whole radius: with r 20 on a canvas 512
    // wide they are 20 and 492.
    x = PaintTools::ClampBrushInt(x, r, _texWidth - r);
    y = PaintTools::ClampBrushInt(y, r, _texHeight - r);
    if (!canDrawOnBlack)
    {
        // Only the centre pixel decides, after it was moved in from the edge. Opaque (0, 0, 0,
        // 255) stops the disc; (1, 0, 0, 255) and fully transparent black do not.
        const Color32 centre = PixelAt(x, y);
        if (centre.r == 0 && centre.g == 0 && centre.b == 0 && centre.a != 0)
            return;
    }
    // A negative size is taken as 0: no disc at all.
    if (r <= 0)
        return;
    std::span<const std::uint8_t> lock;
    if (useLockArea)
    {
        if (_lockMaskPixels.size() != _pixels.size())
            return; // no lock area built yet: nothing lies inside one
        lock = _lockMaskPixels;
    }
    const BlendTable* blend = nullptr;
    if (useAdditiveColors)
    {
        // Prepared for each disc, since colour and strength may change between two calls. The
        // paint's alpha scales the strength: 0.5 with alpha 128 gives about 0.25.
        BrushStamp::Prepare(_blend, paintColor, brushAlphaStrength * static_cast<float>(paintColor.a) / 255.0f);
        blend = &_blend;
    }
    // Does not ask for an upload. Whoever calls this, or DrawLine, has to set textureNeedsUpdate,
    // as the input methods do.
    BrushStamp::Disc(_pixels, _texWidth, _texHeight, x, y, r, paintColor, blend, lock);
}

void SmudgelCustom::GetCurrentBrush()
{
    // Emptied first, so that after a failed lookup BrushFits refuses the brush instead of the
    // former one being drawn.
    _customBrushBytes.clear();
    _customBrushWidth = _customBrushHeight = 0;
    const bool known = selectedBrush >= 0 && selectedBrush < static_cast<int>(customBrushes.size()) &&
                       customBrushes[static_cast<std::size_t>(selectedBrush)];
    if (!known)
    {
        Log::Warning(Name() + ": SmudgelCustom has no brush texture at index " + std::to_string(selectedBrush) +
                     "; the texture brush draws nothing");
        return;
    }
    const engine::Texture& brush = *customBrushes[static_cast<std::size_t>(selectedBrush)];
    _customBrushWidth = brush.Width();
    _customBrushHeight = brush.Height();
    Log::Info("GetCurrentBrush width:" + std::to_string(_customBrushWidth));
    _customBrushBytes = PaintTools::ReadTextureBytes(brush, _customBrushWidth, _customBrushHeight);
    _customBrushWidthHalf = static_cast<int>(static_cast<float>(_customBrushWidth) * 0.5f);
    _customBrushHeightHalf = static_cast<int>(static_cast<float>(_customBrushHeight) * 0.5f);
    // The last start column at which the brush fits: 448 for a brush 64 wide on a canvas 512 wide.
    // It depends on both sizes, so this method has to run again when either the canvas or
    // selectedBrush changes.
    _texWidthMinusCustomBrushWidth = _texWidth - _customBrushWidth;
    _texHeightMinusCustomBrushHeight = _texHeight - _customBrushHeight;
    if (!BrushFits())
        Log::Warning(Name() + ": SmudgelCustom brush of " + std::to_string(_customBrushWidth) + " x " +
                     std::to_string(_customBrushHeight) + " does not fit the " + std::to_string(_texWidth) + " x " +
                     std::to_string(_texHeight) + " canvas; the texture brush draws nothing");
}

// On a canvas of 512 x 512, a brush of 512 x 511 fits and one of 512 x 512 does not.
bool SmudgelCustom::BrushFits() const
{
    // The brush never touches row 0, so it needs one row more than its height.
    return !_customBrushBytes.empty() && _customBrushWidth <= _texWidth && _customBrushHeight < _texHeight;
}

void SmudgelCustom::DrawCustomBrush(int px, int py, float rad)
{
    if (!BrushFits())
        return;
    // The angle turns only the offset from the stamp's corner to its centre; the brush pixels
    // themselves are not rotated. At angle 0 a brush 64 x 64 gives the offset (32, 32), so px 100
    // starts at column 68.
    const double c = std::cos(static_cast<double>(rad));
    const double s = std::sin(static_cast<double>(rad));
    // Rounding to nearest with ties to even, the current rounding mode's default.
    const auto ox = static_cast<long long>(std::nearbyint(c * _customBrushWidthHalf - s * _customBrushHeightHalf));
    const auto oy = static_cast<long long>(std::nearbyint(s * _customBrushWidthHalf + c * _customBrushHeightHalf));
    // Computed in 64 bits so that a px or py near the limits of int can't overflow before it is
    // clamped.
    long long startX = static_cast<long long>(px) - ox;
    long long startY = static_cast<long long>(py) - oy;
    // Moves the stamp inward instead of cutting it off: with a brush 64 wide on 512 columns, a
    // start of 460 would end at 524 and becomes 448.
    if (startX < 0)
        startX = 0;
    else if (startX + _customBrushWidth >= _texWidth)
        startX = _texWidthMinusCustomBrushWidth;
    if (startY < 1)
        startY = 1;
    else if (startY + _customBrushHeight >= _texHeight)
        startY = _texHeightMinusCustomBrushHeight;

    // The flags have a fixed order of precedence: eraser, then tint, then additive.
    // useCustomBrushAlpha matters only when the additive case is reached.
    TextureBrushRule rule = TextureBrushRule::Copy;
    if (useCustomBrushEraser)
        rule = TextureBrushRule::Eraser;
    else if (useColorCustomBrush)
        rule = TextureBrushRule::Tint;
    else if (useAdditiveColors)
        rule = useCustomBrushAlpha ? TextureBrushRule::AdditiveBrushAlpha : TextureBrushRule::AdditivePaintAlpha;
    BrushStamp::TextureBrush(_pixels, _texWidth, static_cast<int>(startX), static_cast<int>(startY), _customBrushBytes,
                             _customBrushWidth, _customBrushHeight, rule, paintColor, brushAlphaStrength);
    textureNeedsUpdate = true;
}

std::uint8_t SmudgelCustom::CalcCustomBrushPixel(std::uint8_t current, std::uint8_t custom, std::uint8_t color,
                                                 std::uint8_t alpha)
{
    return BrushStamp::Tint(current, custom, color, alpha);
}

glm::ivec2 SmudgelCustom::LinePoint(glm::vec2 point) const
{
    // Callers outside the input may pass any point; far-off ones are brought to the canvas before truncating.
    const auto fit = [](float v, int size)
    { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(size))); };
    // The clamp leaves one pixel beyond each side, so on a width of 512, -300 becomes -1 and a
    // billion becomes 512. NaN is handled apart because clamp would pass it on, and converting it
    // to int is undefined.
    return {fit(point.x, _texWidth), fit(point.y, _texHeight)};
}

void SmudgelCustom::DrawLine(glm::vec2 start, glm::vec2 end)
{
    const glm::ivec2 a = LinePoint(start);
    const glm::ivec2 b = LinePoint(end);
    // Each point of the line goes through DrawCircle, so the edge limits, the black test and the
    // lock area apply to each disc separately.
    BrushStamp::Line(a.x, a.y, b.x, b.y, brushSize, [this](int x, int y) { DrawCircle(x, y); });
}

void SmudgelCustom::DrawLineWithBrush(glm::vec2 start, glm::vec2 end)
{
    const glm::ivec2 a = LinePoint(start);
    const glm::ivec2 b = LinePoint(end);
    // The stamps pass through the BrushFits test one by one, so a brush too large for the canvas
    // leaves no line either.
    BrushStamp::Line(a.x, a.y, b.x, b.y, brushSize, [this](int x, int y) { DrawCustomBrush(x, y, 0.0f); });
}

// ---------------------------------------------------------------------------------------------------------------
// Fills and lock areas

RegionFill::Target SmudgelCustom::FillTarget()
{
    // Built anew for each fill, since it only refers to the buffers and would dangle once they are
    // reallocated. The lock buffer goes in by reference because some fills replace it.
    return {_pixels, _maskPixels, _lockMaskPixels, _texWidth, _texHeight, paintColor, paintThreshold, canDrawOnBlack};
}

bool SmudgelCustom::CompareThreshold(std::uint8_t a, std::uint8_t b) const
{
    // Subtracts the smaller from the larger, so the difference is never negative. With a threshold
    // of 128, 200 and 72 match (128), while 200 and 60 do not (140).
    return (a > b ? a - b : b - a) <= paintThreshold;
}

bool SmudgelCustom::HasMask() const
{
    // Refuses a missing mask and also one of another size, because the mask fills need a mask
    // pixel for each picture pixel.
    if (_maskPixels.size() == _pixels.size())
        return true;
    Log::Warning(Name() + ": SmudgelCustom has no mask image to decide the region on");
    return false;
}

void SmudgelCustom::NewLockBuffer()
{
    // As large as the picture, four bytes per pixel, so one byte offset names the same pixel in
    // both buffers.
    _lockMaskPixels.assign(_pixels.size(), 0);
}

void SmudgelCustom::FloodFill(int x, int y)
{
    _fill.FloodFill(FillTarget(), x, y);
}

void SmudgelCustom::FloodFillWithTreshold(int x, int y)
{
    _fill.FloodFillWithTreshold(FillTarget(), x, y);
}

void SmudgelCustom::FloodFillMaskOnly(int x, int y)
{
    if (HasMask())
        _fill.FloodFillMaskOnly(FillTarget(), x, y);
}

void SmudgelCustom::FloodFillMaskOnlyWithThreshold(int x, int y)
{
    if (HasMask())
        _fill.FloodFillMaskOnlyWithThreshold(FillTarget(), x, y);
}

void SmudgelCustom::CreateAreaLockMask(int x, int y)
{
    // useThreshold picks exact or tolerant comparison, useMaskLayerOnly whether the mask image
    // decides the region.
    if (useThreshold)
        useMaskLayerOnly ? LockAreaFillWithThresholdMaskOnly(x, y) : LockMaskFillWithThreshold(x, y);
    else
        useMaskLayerOnly ? LockAreaFillMaskOnly(x, y) : LockAreaFill(x, y);
}

void SmudgelCustom::LockAreaFill(int x, int y)
{
    // Marks the region in the lock buffer and leaves the picture alone, so no upload is needed.
    _fill.LockAreaFill(FillTarget(), x, y);
}

void SmudgelCustom::LockMaskFillWithThreshold(int x, int y)
{
    _fill.LockMaskFillWithThreshold(FillTarget(), x, y);
}

void SmudgelCustom::LockAreaFillMaskOnly(int x, int y)
{
    // When the mask is refused, the lock buffer keeps what it held before this press.
    if (HasMask())
        _fill.LockAreaFillMaskOnly(FillTarget(), x, y);
}

void SmudgelCustom::LockAreaFillWithThresholdMaskOnly(int x, int y)
{
    if (HasMask())
        _fill.LockAreaFillWithThresholdMaskOnly(FillTarget(), x, y);
}
