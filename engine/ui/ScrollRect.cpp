/*
 * Scrolls content by drag, then lets it glide or spring back. The drag handlers place the content
 * from where the drag began, while LateUpdate samples its speed during the drag and spends that
 * speed after release. Both rely on CalculateOffset, which measures in the viewport's local units
 * how far the content is outside its limits, and both move the content through
 * SetContentAnchoredPosition, so locked axes and the change event are handled in one place.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Rect.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// How far content dragged `overStretching` past its end follows, for a view of `viewSize`.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Rises ever more slowly and stays below `viewSize`: 100 past the end of a view of 200 gives
    // (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// Moves `current` towards `target` as a critically damped spring. `velocity` carries the motion
// from one call to the next, so the caller must keep it between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side; stopping there prevents an
    // oscillation.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

ENGINE_DEFINE_TYPE(ScrollRect)

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type)
{
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Operation("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::ViewRect() const
{
    return viewport ? viewport.Get() : GetComponent<RectTransform>();
}

bool ScrollRect::LocalPoint(const PointerEventData& e, glm::vec2& local) const
{
    const RectTransform* view = ViewRect();
    return view && view->ScreenPointToLocalPoint(e.position, e.pressEventCamera.Get(), local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    if (!content || !LocalPoint(e, _pointerStart))
        return;
    // Stops a glide still running from the last drag. When the pointer misses the view's plane, no
    // drag starts and later OnDrag calls are ignored.
    _velocity = glm::vec2(0.0f);
    _contentStart = content->anchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    glm::vec2 local;
    if (!_dragging || !content || !LocalPoint(e, local))
        return;
    // Measured from the start of the drag rather than from the last event, so rounding and
    // rubber-band shortening do not add up.
    glm::vec2 position = _contentStart + (local - _pointerStart);
    // The argument is the move still to be made, so the limits are tested as if the content were
    // already at `position`. Adding the offset puts it exactly at its end; elastic movement then
    // lets it out again by the damped distance, so an offset of -100 in a view of 200 leaves it
    // about 43 past the end.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic)
    {
        const Rect view = ViewRect()->GetRect();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // The velocity is kept, as LateUpdate glides on with it.
    _dragging = false;
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    const RectTransform* view = ViewRect();
    if (!content || !view || movementType == MovementType::Unrestricted)
        return glm::vec2(0.0f);
    const Rect v = view->GetRect();
    glm::vec2 min(1e30f);
    glm::vec2 max(-1e30f);
    // World corners brought into the view's space take in any scale or rotation between the two
    // objects; the loop keeps their bounding box.
    for (const glm::vec3& corner : content->GetWorldCorners())
    {
        const glm::vec3 p = view->GetTransform().InverseTransformPoint(corner);
        min = glm::min(min, glm::vec2(p));
        max = glm::max(max, glm::vec2(p));
    }
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical))
            continue;
        // Example: content from -150 to 250, a view from -100 to 100 and a delta of 80 put the low
        // edge at -70, so the offset is -30.
        const float lo = min[axis] + delta[axis];
        const float hi = max[axis] + delta[axis];
        const float viewLo = v.Min()[axis];
        const float viewHi = v.Max()[axis];
        // Content smaller than the view keeps to its low end.
        if (lo > viewLo || hi - lo < viewHi - viewLo)
            offset[axis] = viewLo - lo;
        else if (hi < viewHi)
            offset[axis] = viewHi - hi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position)
{
    if (!content)
        return;
    if (!horizontal)
        position.x = content->anchoredPosition.x;
    if (!vertical)
        position.y = content->anchoredPosition.y;
    // Listeners hear only of real moves.
    if (position == content->anchoredPosition)
        return;
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(position);
}

void ScrollRect::LateUpdate()
{
    if (!content)
        return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    // Nonzero also when the content or view was resized at rest, which is enough to start the
    // correction below.
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f)))
    {
        glm::vec2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis)
        {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f)
            {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Speeds under one unit a second count as rest; without this the tail of the
                // motion would keep the step running.
                _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            }
            else if (inertia)
            {
                // The power makes the loss independent of the frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second and to 135 after a whole one.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f)
                    _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            }
            else
                _velocity[axis] = 0.0f;
        }
        // Cuts the glide off at the content's end, since the steps above do not look at the
        // limits.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia)
    {
        const glm::vec2 newVelocity = (content->anchoredPosition - _previousPosition) / dt;
        // Blends in a tenth of a second's worth of samples, so one uneven frame does not decide
        // the release speed: a frame of 0.02 s counts for 0.2.
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    // Updated on frames without a drag too, so the first sample of a new drag does not span the
    // time since the previous one.
    _previousPosition = content->anchoredPosition;
}

} // namespace engine
