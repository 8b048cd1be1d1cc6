#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class PandaObjectSwap;

// A touch object of the panda: its press and release reach the swap under this object's name.
class PandaVyxObjectSwap : public VyxBehaviour
{
    ENGINE_TYPE(PandaVyxObjectSwap, VyxBehaviour)
public:
    engine::Ref<PandaObjectSwap> objectSwap;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
