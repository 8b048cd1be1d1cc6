/*
 * Keeps a press sprite and a normal sprite and shows one or the other as the object is pressed and
 * released.
 */
#include "touch/vyx/VyxSpriteSwap.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxSpriteSwap)

void VyxSpriteSwap::Describe(engine::TypeBuilder<VyxSpriteSwap>& type)
{
    type.Field("pressSprite", &VyxSpriteSwap::pressSprite).Operation("RefleshSprite", &VyxSpriteSwap::RefleshSprite);
}

void VyxSpriteSwap::Awake()
{
    // Replaces any normal sprite stored before Awake runs.
    normalSprite = GetSprite();
}

void VyxSpriteSwap::SetSprite(std::shared_ptr<engine::Sprite> press, std::shared_ptr<engine::Sprite> normal)
{
    pressSprite = std::move(press);
    normalSprite = std::move(normal);
}

void VyxSpriteSwap::RefleshSprite()
{
    // Picks by the current grab state, so sprites changed in mid-press can show without waiting
    // for release.
    VyxBase::SetSprite(IsGrabbed() ? pressSprite : normalSprite);
}

void VyxSpriteSwap::OnTouchBegan(engine::PointerEventData&)
{
    VyxBase::SetSprite(pressSprite);
}

void VyxSpriteSwap::OnTouchEnd(engine::PointerEventData&)
{
    VyxBase::SetSprite(normalSprite);
}
