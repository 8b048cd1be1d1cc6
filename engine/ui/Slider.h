#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/HandlerList.h"

namespace engine
{

class RectTransform;

// A value from 0 to 1 set by pressing or dragging across its rectangle, left to right; the fill rectangle's
// right anchor follows it.
class Slider final : public Behaviour, public IPointerDownHandler, public IDragHandler
{
    ENGINE_TYPE(Slider, Behaviour)
public:
    bool interactable = true;
    Ref<RectTransform> fillRect;
    HandlerList<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float value); // clamped; listeners run when it changed
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override { Show(); } // a value set in scene data shows from the first frame

private:
    void FromPointer(const PointerEventData& eventData);
    void Show();
    float _value = 0.0f;
};

} // namespace engine
