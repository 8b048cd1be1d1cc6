#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/HandlerList.h"
#include "paint/BrushStamp.h"
#include "paint/Color32.h"
#include "paint/RegionFill.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class Material;
} // namespace engine

// The tool that the painter's input uses.
enum class DrawMode
{
    Default = 0,     // circle brush
    CustomBrush = 1, // texture brush
    FloodFill = 2
};
ENGINE_ENUM_NAMES(DrawMode, {DrawMode::Default, "Default"}, {DrawMode::CustomBrush, "CustomBrush"},
                  {DrawMode::FloodFill, "FloodFill"})

// The texture painter on a canvas object (mesh renderer, mesh filter, mesh collider): keeps the picture as RGBA
// bytes, row 0 at the bottom, turns mouse presses and finger touches on the canvas into brush stamps, joined
// strokes and flood fills, and uploads the picture to the canvas texture at most once a frame.
class SmudgelCustom : public engine::Behaviour
{
    ENGINE_TYPE(SmudgelCustom, engine::Behaviour)
public:
    static constexpr int BASE_WIDTH = 800;
    static constexpr int BASE_HEIGHT = 480;
    static constexpr int FINGER_SLOTS = 20; // fingers with a larger id paint nothing

    bool enableMouse = true;
    bool enableTouch = false;
    int paintLayerMask = 0; // layers the painting ray may hit; the scene sets it
    bool createCanvasMesh = true;
    bool connectBrushStokes = true;
    Color32 paintColor{255, 0, 0, 255};
    float resolutionScaler = 1.0f; // canvas pixels per screen pixel
    int brushSize = 24;            // circle radius, stroke-joining distance and stamp spacing, in canvas pixels
    int brushSizeMin = 1;
    int brushSizeMax = 64;
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    DrawMode drawMode = DrawMode::Default;
    bool useLockArea = false;
    bool useMaskLayerOnly = false;
    bool useThreshold = false;
    std::uint8_t paintThreshold = 128;
    bool canDrawOnBlack = true;
    glm::vec2 canvasSizeAdjust{-32.0f, 0.0f}; // pixels, scaled by the screen height at set-up
    std::string targetTexture = "_MainTex";
    engine::FilterMode filterMode = engine::FilterMode::Point;
    Color32 clearColor{255, 255, 255, 255};
    bool useMaskImage = false;
    std::shared_ptr<engine::Texture> maskTex;
    bool useCustomBrushes = true;
    std::vector<std::shared_ptr<engine::Texture>> customBrushes;
    bool useCustomBrushAlpha = true;
    int selectedBrush = 0;
    bool useCustomBrushEraser = false;
    bool undoEnabled = false;
    bool useColorCustomBrush = false;
    bool textureNeedsUpdate = false;
    bool useNewUI = false;
    engine::HandlerList<> onTextureUpdate; // after every upload of the per-frame step

    void InitializeEverything();
    void ClearImage();
    void ClearImageWithImage();
    void DoUndo();
    void DrawCircle(int x, int y);
    void DrawCustomBrush(int px, int py, float rad);
    void DrawLine(glm::vec2 start, glm::vec2 end);
    void DrawPoint(int x, int y);
    void DrawPoint(std::size_t pixel); // byte offset of the pixel
    void GetCurrentBrush();
    void ReadClearingImage();
    void ReadMaskImage();
    void SetBrushSize(int newSize) { brushSize = newSize; }
    void SetDrawModeBrush() { drawMode = DrawMode::Default; }
    void SetDrawModeFill() { drawMode = DrawMode::FloodFill; }
    void SetDrawModeMoflis() { drawMode = DrawMode::CustomBrush; }
    void HideUI() {}
    void ShowUI() {}

    static std::uint8_t CalcCustomBrushPixel(std::uint8_t current, std::uint8_t custom, std::uint8_t color,
                                             std::uint8_t alpha);
    bool CompareThreshold(std::uint8_t a, std::uint8_t b) const;

    // What the painter holds, for the cards and tests that read the picture back.
    int TexWidth() const { return _texWidth; }
    int TexHeight() const { return _texHeight; }
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    std::span<std::uint8_t> Pixels() { return _pixels; }
    std::span<const std::uint8_t> UndoPixels() const { return _undoPixels; }
    std::span<const std::uint8_t> LockMaskPixels() const { return _lockMaskPixels; }
    std::span<const std::uint8_t> MaskPixels() const { return _maskPixels; }
    std::shared_ptr<engine::Texture> CanvasTexture() const { return _tex; }
    bool UsingClearingImage() const { return _usingClearingImage; }
    Color32 PixelAt(int x, int y) const; // clear for a point off the canvas

protected:
    void Awake() override;
    void Update() override;

private:
    enum class CanvasHit
    {
        Nothing,
        Other,
        Canvas
    };

    // Set-up steps.
    void ScaleCanvasAdjust();
    void CheckCustomMesh();
    void CreateFullScreenQuad();
    void ChooseCanvasSize(engine::Material* material);
    void CreateCanvasTexture(engine::Material* material);
    void AllocateBuffers();

    // Input.
    CanvasHit HitTest(glm::vec2 screen, glm::vec2& point) const;
    void MouseStroke();
    void TouchStrokes();
    void TouchStroke(const engine::Touch& touch, bool& stop);
    void PaintAt(glm::vec2 point, bool fromMouse, bool moved);
    void Upload();
    void LoadIntoTexture(std::span<const std::uint8_t> bytes);
    void TakeUndoSnapshot();

    // Texture brush and lines.
    bool BrushFits() const;
    glm::ivec2 LinePoint(glm::vec2 point) const;
    void DrawLineWithBrush(glm::vec2 start, glm::vec2 end);

    // Fills and lock areas; (x, y) lies on the canvas.
    void FloodFill(int x, int y);
    void FloodFillWithTreshold(int x, int y);
    void FloodFillMaskOnly(int x, int y);
    void FloodFillMaskOnlyWithThreshold(int x, int y);
    void CreateAreaLockMask(int x, int y);
    void LockAreaFill(int x, int y);
    void LockMaskFillWithThreshold(int x, int y);
    void LockAreaFillMaskOnly(int x, int y);
    void LockAreaFillWithThresholdMaskOnly(int x, int y);
    void NewLockBuffer();
    bool HasMask() const;
    RegionFill::Target FillTarget();

    std::vector<std::uint8_t> _lockMaskPixels;
    std::vector<std::uint8_t> _pixels;
    std::vector<std::uint8_t> _maskPixels;
    std::vector<std::uint8_t> _clearPixels;
    std::vector<std::uint8_t> _undoPixels;
    std::shared_ptr<engine::Texture> _tex;
    std::shared_ptr<engine::Texture> _clearingImage; // the scene's, found on the material at set-up
    int _texWidth = 0;
    int _texHeight = 0;

    std::vector<std::uint8_t> _customBrushBytes;
    int _customBrushWidth = 0;
    int _customBrushHeight = 0;
    int _customBrushWidthHalf = 0;
    int _customBrushHeightHalf = 0;
    int _texWidthMinusCustomBrushWidth = 0;
    int _texHeightMinusCustomBrushHeight = 0;

    float _scaleAdjust = 1.0f;
    engine::Touch _touch;
    engine::Ref<engine::Camera> _cam;
    bool _wentOutside = false;
    bool _usingClearingImage = false;
    glm::vec2 _pixelUV{0.0f};
    glm::vec2 _pixelUVOld{0.0f};
    std::vector<glm::vec2> _pixelUVs;
    std::vector<glm::vec2> _pixelUVOlds;
    std::vector<bool> _fingerOutside; // by finger id: its last point missed the canvas or was never taken

    BlendTable _blend;
    RegionFill _fill;
};
