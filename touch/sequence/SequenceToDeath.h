#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

// Removes its object once the player beside it has stopped.
class SequenceToDeath : public engine::Behaviour
{
    ENGINE_TYPE(SequenceToDeath, engine::Behaviour)
public:
    engine::Ref<SequencialObjectController> soc;

protected:
    void Start() override;
    void Update() override;
};
