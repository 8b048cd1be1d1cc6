#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/HandlerList.h"

namespace engine
{

class Graphic;

// Runs its click listeners (those bound in scene data, then those added in code) when tapped while interactable;
// tints its target graphic while pressed.
class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler
{
    ENGINE_TYPE(Button, Behaviour)
public:
    HandlerList<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic; // none: the graphic on the button's object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    void Press(); // the click, as a tap gives it

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnEnable() override { Tint(false); }
    void Update() override;

private:
    void Tint(bool pressed);
    bool _pressed = false;
};

} // namespace engine
