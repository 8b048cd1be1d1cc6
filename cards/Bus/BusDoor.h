#pragma once

#include "cards/Bus/IBusOnChangeBodyState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class SequencialObjectController;

// The bus's door, open only while the bus stands with it open; its collider is where passengers board.
class BusDoor : public engine::Behaviour, public IBusOnChangeBodyState
{
    ENGINE_TYPE(BusDoor, engine::Behaviour)
public:
    engine::Ref<SequencialObjectController> sequencialObjectController;

    void OnChangeBodyState(BusBodyState state) override;
};
