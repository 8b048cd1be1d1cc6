/*
 * A hand button that knows which hand it is and which JankenMain to tell, but keeps no game state
 * of its own.
 */
#pragma once
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Color.h"
#include "touch/vyx/VyxBehaviour.h"

namespace engine
{
class SpriteRenderer;
}

class JankenMain;

// One of the child's three hands: a press throws it; the hands not chosen grey out and stop answering.
class JankenButton : public VyxBehaviour
{
    ENGINE_TYPE(JankenButton, VyxBehaviour)
public:
    enum class Type
    {
        Goo = 0,
        Choki = 1,
        Pa = 2,
    };

    engine::Ref<JankenMain> _main;
    // Writing enum Type picks the nested enum even where a function of the same name is in scope.
    enum Type _type = Type::Goo;
    engine::Color _defColor = engine::Color::White();
    // Halves the colour channels at full alpha, so a hand not chosen darkens without turning
    // see-through.
    engine::Color _deselectedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    enum Type CurType() const { return _type; }

    void Init();
    void OnDeSelected();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    void SetColor(const engine::Color& color);
};

ENGINE_ENUM_NAMES(enum JankenButton::Type, {JankenButton::Type::Goo, "Goo"}, {JankenButton::Type::Choki, "Choki"},
                  {JankenButton::Type::Pa, "Pa"})
