/*
 * Maps a pointer position to a value and shows it through the fill rectangle's anchors. Press and
 * drag share FromPointer, which goes through SetValue and so notifies listeners;
 * SetValueWithoutNotify is the silent path beneath it, and it clamps and redraws.
 */
#include "engine/ui/Slider.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(Slider)

void Slider::Describe(TypeBuilder<Slider>& type)
{
    type.Field("interactable", &Slider::interactable)
        .Field("fillRect", &Slider::fillRect)
        .Field("value", &Slider::_value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValueWithoutNotify(float value)
{
    _value = std::clamp(value, 0.0f, 1.0f);
    Show();
}

void Slider::SetValue(float value)
{
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares clamped values, so setting 1.5 on a slider already at 1 notifies nobody.
    if (_value != before)
        onValueChanged.Invoke(_value);
}

void Slider::Show()
{
    if (RectTransform* fill = fillRect.Get())
    {
        // Only the horizontal anchors change; the fill's height, offset and size delta stay as set
        // up. At 0.25 in a parent 200 wide the anchors span 50.
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {_value, fill->anchorMax.y};
        fill->Apply();
    }
}

void Slider::FromPointer(const PointerEventData& e)
{
    const RectTransform* rect = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!interactable || !CanvasGroup::InteractableAt(GetGameObject()) || !rect ||
        !rect->ScreenPointToLocalPoint(e.position, e.pressEventCamera.Get(), local))
        return;
    const Rect r = rect->GetRect();
    // A rectangle starting at -100 and 200 wide turns a local x of 50 into 0.75. Drags past either
    // edge give values outside 0 to 1, which SetValue clamps; an empty rectangle is skipped to
    // avoid dividing by zero.
    if (r.width > 0.0f)
        SetValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e)
{
    FromPointer(e);
}

} // namespace engine
