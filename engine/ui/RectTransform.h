#pragma once

#include "engine/object/Component.h"
#include "engine/runtime/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace engine
{

class Camera;

// A UI object's rectangle, placed by anchors in its parent's rectangle. It writes its object's local position;
// the rectangle is in the object's local units, relative to the pivot. Setters place the object and its
// descendants at once; after writing the fields directly, call Apply.
class RectTransform final : public Component
{
    ENGINE_TYPE(RectTransform, Component)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    void SetAnchorMin(glm::vec2 value) { anchorMin = value, Apply(); }
    void SetAnchorMax(glm::vec2 value) { anchorMax = value, Apply(); }
    void SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value, Apply(); }
    void SetSizeDelta(glm::vec2 value) { sizeDelta = value, Apply(); }
    void SetPivot(glm::vec2 value) { pivot = value, Apply(); }
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 value);
    // Sets the width or the height the anchors leave to the size delta, keeping the other.
    void SetWidth(float width);
    void SetHeight(float height);

    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    std::array<glm::vec3, 4> GetLocalCorners() const;

    // Places this object from its parent's rectangle, then its descendants.
    void Apply();
    // A screen point on this rectangle's plane in its local units; the camera is null for overlay canvases.
    bool ScreenPointToLocalPoint(glm::vec2 screen, const Camera* camera, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const;

protected:
    void Awake() override { Apply(); }

private:
    Rect ParentRect() const;
};

} // namespace engine
