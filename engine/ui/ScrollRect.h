#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/HandlerList.h"

#include <glm/vec2.hpp>

namespace engine
{

class Camera;
class RectTransform;

enum class MovementType
{
    Unrestricted,
    Elastic, // past its end the content follows less and springs back
    Clamped
};
ENGINE_ENUM_NAMES(MovementType, {MovementType::Unrestricted, "Unrestricted"}, {MovementType::Elastic, "Elastic"},
                  {MovementType::Clamped, "Clamped"})

// Moves its content inside its viewport by the pointer's drag, in viewport units through the press camera.
// Released, the content glides (inertia) and springs back inside its ends. A subclass may take over the late
// step (a paging view does).
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
    ENGINE_TYPE(ScrollRect, Behaviour)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity left after a second
    HandlerList<glm::vec2> onValueChanged;

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    bool Dragging() const { return _dragging; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    // Called after each layout pass over a tree holding this view (a rebuild asked for, and each frame's late
    // step of its canvas), once the layout groups have placed their children.
    virtual void Rebuild() {}

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override { StopMovement(); }
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* ViewRect() const;
    // How far the content must move to be back inside the view after moving by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);

private:
    bool LocalPoint(const PointerEventData& eventData, glm::vec2& local) const;

    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _springVelocity{0.0f};
    bool _dragging = false;
};

} // namespace engine
