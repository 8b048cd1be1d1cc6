#pragma once

#include "engine/object/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <vector>

namespace engine
{

class RenderTexture;

enum class CameraClearFlags
{
    SolidColor,
    Depth, // keeps the colours below: a camera drawn over another
    Nothing
};
ENGINE_ENUM_NAMES(CameraClearFlags, {CameraClearFlags::SolidColor, "SolidColor"}, {CameraClearFlags::Depth, "Depth"},
                  {CameraClearFlags::Nothing, "Nothing"})

struct Ray
{
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
};

// Looks along its object's forward axis (+z). Screen points are pixels from the bottom-left of the target
// (the screen, or the target texture) with z the distance in front of the camera; viewport points are the
// same normalised to the camera's rectangle.
class Camera final : public Behaviour
{
    ENGINE_TYPE(Camera, Behaviour)
public:
    static constexpr const char* MAIN_TAG = "MainCamera";

    bool orthographic = true;
    float orthographicSize = 5.0f; // half the view's height, world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f}; // normalised viewport in the target
    int cullingMask = -1;              // object layers drawn, one bit each
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras(); // enabled, in drawing order
    // The same two from cameras already found: enabled ones in the order FindObjectsOfType gives them.
    static Camera* MainAmong(std::span<Camera* const> enabled);
    static void SortByDepth(std::vector<Camera*>& cameras); // into drawing order, keeping ties as found

    glm::ivec2 TargetSize() const;
    Rect PixelRect() const; // `rect` in target pixels
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through a screen point: the pointer's ray for 3D ray casts.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    glm::vec3 WorldToCameraSpace(glm::vec3 world) const;
    // Whether any part of a box lies in the view volume.
    bool Sees(const Bounds& bounds) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }
};

} // namespace engine
