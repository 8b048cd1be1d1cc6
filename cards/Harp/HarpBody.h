#pragma once

#include "cards/Harp/IHarpOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

// The picture of the instrument being played, one per instrument in its selector.
class HarpBody : public engine::Behaviour, public IHarpOnChangeState
{
    ENGINE_TYPE(HarpBody, engine::Behaviour)
public:
    void OnChangeState(HarpState nextState) override;

private:
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
