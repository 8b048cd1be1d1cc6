#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class VyxScaleBegin;

// A blank face: its press pop plays while the game runs, and a touch on the finished face starts the next game.
class FukuwaraiBase : public VyxBehaviour
{
    ENGINE_TYPE(FukuwaraiBase, VyxBehaviour)
public:
    engine::Ref<VyxScaleBegin> scaleBegin;

    void EnableScaleSnap(bool enable);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
