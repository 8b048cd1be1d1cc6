#pragma once

#include "cards/Onara/IOnaraOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ActiveObjectSelector;

// Shows the first object of its selector when the hyper flight starts climbing.
class OnaraOnChangeStateActivator : public engine::Behaviour, public IOnaraOnChangeState
{
    ENGINE_TYPE(OnaraOnChangeStateActivator, engine::Behaviour)
public:
    void OnChangeState(OnaraHyperState prevState, OnaraHyperState nextState) override;

private:
    engine::Ref<ActiveObjectSelector> _selector;
};
