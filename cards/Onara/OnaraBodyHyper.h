#pragma once

#include "cards/Onara/IOnaraOnChangeState.h"
#include "engine/object/Behaviour.h"

// The mascot's body as a listener of the hyper flight; it has nothing to do on a change.
class OnaraBodyHyper : public engine::Behaviour, public IOnaraOnChangeState
{
    ENGINE_TYPE(OnaraBodyHyper, engine::Behaviour)
public:
    void OnChangeState(OnaraHyperState, OnaraHyperState) override {}
};
