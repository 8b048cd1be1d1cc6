#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class DarumaotoshiMain;

// One block of the stack: a finger sliding onto it knocks it out sideways.
class DarumaotoshiBody : public VyxBehaviour
{
    ENGINE_TYPE(DarumaotoshiBody, VyxBehaviour)
public:
    static constexpr float SWIPE_FORCE = 1000.0f; // force per world unit of the finger's movement

    engine::Ref<DarumaotoshiMain> main;

    void OnTouchEnter(engine::PointerEventData& eventData) override;

private:
    DarumaotoshiMain* Main();
};
