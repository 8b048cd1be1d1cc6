#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Event.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <string>

namespace engine
{
class Animator;
class Collider2D;
class SpriteRenderer;
} // namespace engine

// The double door in front of the guessed character: dark while closed, bright and swinging open at a tap. It
// reports each state it enters; the opening and closing states end when their animation has played through.
class WhatShadowDoor : public VyxBehaviour
{
    ENGINE_TYPE(WhatShadowDoor, VyxBehaviour)
public:
    enum class DoorState
    {
        Opening = 0,
        Opend = 1,
        Closing = 2,
        Closed = 3,
        Def = 4,
    };

    DoorState _curState = DoorState::Def;
    engine::Ref<engine::Animator> _animator;
    std::string _openStateName = "Open";
    std::string _closeStateName = "Close";
    engine::Event<DoorState> DoorStateChanged; // after every change, with the new state
    std::shared_ptr<engine::AudioClip> _openingClip;
    std::shared_ptr<engine::AudioClip> _closingClip;
    engine::Ref<engine::SpriteRenderer> _doorL;
    engine::Ref<engine::SpriteRenderer> _doorR;
    engine::Color _brightColor = engine::Color::White();
    engine::Color _darkColor = engine::Color(0.3f, 0.3f, 0.35f, 1.0f);
    engine::Ref<engine::Collider2D> _collider2D;

    DoorState CurState() const { return _curState; }
    bool CanTouch() const;
    // The collider and the touch switch together, so a door that may not be tapped does not block taps either.
    void SetCanTouch(bool value);
    void ChangeState(DoorState next);
    void Close();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Tint(engine::Color color);
    bool HasPlayedThrough(const std::string& state) const;
};

ENGINE_ENUM_NAMES(WhatShadowDoor::DoorState, {WhatShadowDoor::DoorState::Opening, "Opening"},
                  {WhatShadowDoor::DoorState::Opend, "Opend"}, {WhatShadowDoor::DoorState::Closing, "Closing"},
                  {WhatShadowDoor::DoorState::Closed, "Closed"}, {WhatShadowDoor::DoorState::Def, "Def"})
