/*
 * Drives the double door as a small state machine. ChangeState carries out what a state needs on
 * entry and then tells the DoorStateChanged listeners; Update ends Opening and Closing when their
 * animation is through. Def is the entry state set by Start, and it also finds the animator that
 * the later states play on. Touch is switched on from outside when a character has arrived, and
 * each tap switches it off again.
 */
#include "cards/WhatShadow/WhatShadowDoor.h"

#include "core/audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(WhatShadowDoor)

namespace
{
void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}
} // namespace

void WhatShadowDoor::Describe(engine::TypeBuilder<WhatShadowDoor>& type)
{
    type.Field("_openStateName", &WhatShadowDoor::_openStateName)
        .Field("_closeStateName", &WhatShadowDoor::_closeStateName)
        .Field("_openingClip", &WhatShadowDoor::_openingClip)
        .Field("_closingClip", &WhatShadowDoor::_closingClip)
        .Field("_doorL", &WhatShadowDoor::_doorL)
        .Field("_doorR", &WhatShadowDoor::_doorR)
        .Field("_brightColor", &WhatShadowDoor::_brightColor)
        .Field("_darkColor", &WhatShadowDoor::_darkColor)
        .Operation("Close", &WhatShadowDoor::Close);
}

void WhatShadowDoor::Start()
{
    // Needed before the Def state, whose SetCanTouch(false) works on this collider.
    _collider2D = GetCollider2D();
    ChangeState(DoorState::Def);
}

bool WhatShadowDoor::CanTouch() const
{
    return IsEnabled() && _collider2D && _collider2D->Enabled();
}

void WhatShadowDoor::SetCanTouch(bool value)
{
    if (engine::Collider2D* collider = _collider2D.Get())
        collider->SetEnabled(value);
    SetIsEnabled(value);
}

void WhatShadowDoor::Close()
{
    ChangeState(DoorState::Closing);
}

void WhatShadowDoor::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    // Off before the door starts to open, so a second tap cannot restart the opening. Nothing in
    // this class turns it on again.
    SetCanTouch(false);
    ChangeState(DoorState::Opening);
}

void WhatShadowDoor::ChangeState(DoorState next)
{
    switch (next)
    {
    case DoorState::Opening:
        Tint(_brightColor);
        PlayOnce(_openingClip);
        // With no animator the sound and tint still happen, and the next Update moves on to Opend.
        if (_animator)
            _animator->Play(_openStateName);
        break;
    case DoorState::Closing:
        PlayOnce(_closingClip);
        if (_animator)
            _animator->Play(_closeStateName);
        break;
    case DoorState::Def:
        _animator = GetComponent<engine::Animator>();
        SetCanTouch(false);
        Tint(_darkColor);
        break;
    case DoorState::Closed:
        Tint(_darkColor);
        break;
    case DoorState::Opend:
        break;
    }
    // The state is stored before the event goes out, so a listener that asks CurState gets the new
    // state, and one that calls ChangeState is not overwritten afterwards.
    _curState = next;
    DoorStateChanged.Invoke(next);
}

void WhatShadowDoor::Update()
{
    // At most one step a frame. Opend, Closed and Def have no way out here and wait for a tap or a
    // call.
    if (_curState == DoorState::Opening && HasPlayedThrough(_openStateName))
        ChangeState(DoorState::Opend);
    else if (_curState == DoorState::Closing && HasPlayedThrough(_closeStateName))
        ChangeState(DoorState::Closed);
}

// Without an animator a door has nothing to wait for.
bool WhatShadowDoor::HasPlayedThrough(const std::string& state) const
{
    const engine::Animator* animator = _animator.Get();
    if (!animator)
        return true;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The name is tested as well as the time, because another state that has finished also has a
    // normalizedTime of 1 or more. 1.0 is one full pass: 0.5 is halfway and keeps the door
    // waiting.
    return info.IsName(state) && info.normalizedTime >= 1.0f;
}

void WhatShadowDoor::Tint(engine::Color color)
{
    for (const engine::Ref<engine::SpriteRenderer>& half : {_doorL, _doorR})
        if (engine::SpriteRenderer* renderer = half.Get())
            renderer->color = color;
}
