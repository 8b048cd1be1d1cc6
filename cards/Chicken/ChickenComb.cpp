/*
 * Handles a touch on the comb: it swaps to the pressed sprite, tells the hen to hide the combs in
 * its list, and switches off its PositionFollower so that it no longer follows its target.
 */
#include "cards/Chicken/ChickenComb.h"

#include "cards/Chicken/ChickenBody.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/motion/PositionFollower.h"

ENGINE_DEFINE_TYPE(ChickenComb)

void ChickenComb::Describe(engine::TypeBuilder<ChickenComb>& type)
{
    type.Field("pressSprite", &ChickenComb::pressSprite);
}

void ChickenComb::Start()
{
    body = engine::FindObjectOfType<ChickenBody>();
}

void ChickenComb::OnTouchBegan(engine::PointerEventData&)
{
    SetSprite(pressSprite);
    if (body)
        body->TouchComb();
    if (auto* follower = GetComponent<PositionFollower>())
        follower->SetEnabled(false);
}
