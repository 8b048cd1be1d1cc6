/*
 * Declares a touch target that turns the start and end of a press into state changes of a
 * BalloonMain it finds itself.
 */
#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class BalloonMain;

// The burner: held, the balloon climbs.
class BalloonBurner : public VyxBehaviour
{
    ENGINE_TYPE(BalloonBurner, VyxBehaviour)
public:
    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    BalloonMain* Main();

    engine::Ref<BalloonMain> _main;
};
