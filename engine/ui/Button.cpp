/*
 * Turns pointer events into a tint and a click: pointer down sets _pressed, up and exit clear it,
 * and a click goes through Press to the listeners. IsInteractable is asked afresh for the press,
 * the click and the tint.
 */
#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine
{

ENGINE_DEFINE_TYPE(Button)

void Button::Describe(TypeBuilder<Button>& type)
{
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Operation("Press", &Button::Press);
}

bool Button::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

void Button::Press()
{
    if (IsInteractable())
        onClick.Invoke();
}

void Button::Tint(bool pressed)
{
    Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    if (!g)
        return;
    // The disabled colour wins even while _pressed is still true.
    g->tint = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
}

void Button::Update()
{
    // Tinting on each update lets a change of interactable or of a colour show without a pointer
    // event.
    Tint(_pressed);
}

void Button::OnPointerDown(PointerEventData&)
{
    _pressed = IsInteractable();
    Tint(_pressed);
}

void Button::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    Tint(false);
}

void Button::OnPointerExit(PointerEventData&)
{
    _pressed = false;
    Tint(false);
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

} // namespace engine
