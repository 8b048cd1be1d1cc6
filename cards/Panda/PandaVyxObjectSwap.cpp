/*
 * Forwards touches to the shared swap and keeps no state of its own; the object's name is the key
 * that pairs a release with its press.
 */
#include "cards/Panda/PandaVyxObjectSwap.h"

#include "cards/Panda/PandaObjectSwap.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(PandaVyxObjectSwap)

void PandaVyxObjectSwap::Describe(engine::TypeBuilder<PandaVyxObjectSwap>& type)
{
    type.Field("objectSwap", &PandaVyxObjectSwap::objectSwap);
}

void PandaVyxObjectSwap::OnTouchBegan(engine::PointerEventData&)
{
    if (objectSwap)
        objectSwap->SwapObject(true, GetGameObject().Name());
}

void PandaVyxObjectSwap::OnTouchEnd(engine::PointerEventData&)
{
    // Sent even if the press was refused, since the swap compares names itself.
    if (objectSwap)
        objectSwap->SwapObject(false, GetGameObject().Name());
}
