/*
 * Swaps the figure between its waking sprite and its touched one; Awake has to run before Reset,
 * which restores the sprite saved there.
 */
#include "cards/Cake/CakeMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(CakeMofli)

void CakeMofli::Describe(engine::TypeBuilder<CakeMofli>& type)
{
    type.Field("pressSprite", &CakeMofli::pressSprite);
}

void CakeMofli::Awake()
{
    VyxBehaviour::Awake();
    normalSprite = GetSprite();
}

void CakeMofli::Reset()
{
    SetSprite(normalSprite);
}

void CakeMofli::OnTouchBegan(engine::PointerEventData&)
{
    SetSprite(pressSprite);
}
