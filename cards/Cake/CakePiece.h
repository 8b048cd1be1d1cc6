#pragma once

#include "touch/vyx/VyxBehaviour.h"

// A piece of the cake: eaten, gone for the rest of the visit, by the first touch.
class CakePiece : public VyxBehaviour
{
    ENGINE_TYPE(CakePiece, VyxBehaviour)
public:
    void Reset();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
