#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

// One face picture of the mascot; it pops up a little whenever it is shown and plays while pressed.
class MeganeFace : public VyxBehaviour
{
    ENGINE_TYPE(MeganeFace, VyxBehaviour)
public:
    static constexpr float SHOWN_SCALE = 1.1f;

    engine::Ref<SequencialObjectController> soc;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnEnable() override;
};
