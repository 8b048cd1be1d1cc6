/*
 * Reports a press on a hand to JankenMain and switches the button between its normal and greyed
 * state. Colour and enabled flag change together in Init and OnDeSelected, so the look tells
 * whether the hand answers.
 */
#include "cards/Janken/JankenButton.h"

#include "cards/Janken/JankenMain.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(JankenButton)

void JankenButton::Describe(engine::TypeBuilder<JankenButton>& type)
{
    type.Field("_main", &JankenButton::_main)
        .Field("_type", &JankenButton::_type)
        .Field("_defColor", &JankenButton::_defColor)
        .Field("_deselectedColor", &JankenButton::_deselectedColor)
        .Field("_spriteRenderer", &JankenButton::_spriteRenderer)
        .Operation("Init", &JankenButton::Init)
        .Operation("OnDeSelected", &JankenButton::OnDeSelected);
}

// Undoes OnDeSelected; JankenMain calls it after a draw and when a game ends.
void JankenButton::Init()
{
    SetColor(_defColor);
    SetIsEnabled(true);
}

void JankenButton::OnDeSelected()
{
    SetColor(_deselectedColor);
    SetIsEnabled(false);
}

void JankenButton::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    // The press is passed on unconditionally; JankenMain decides from the Mofli's state whether it
    // counts.
    if (JankenMain* main = _main.Get())
        main->OnClickedJankenButton(_type);
}

void JankenButton::SetColor(const engine::Color& color)
{
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->color = color;
}
