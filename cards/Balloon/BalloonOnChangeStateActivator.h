#pragma once

#include "cards/Balloon/IBalloonOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

// Shows the picture of the balloon's motion: climbing, sinking or falling.
class BalloonOnChangeStateActivator : public engine::Behaviour, public IBalloonOnChangeState
{
    ENGINE_TYPE(BalloonOnChangeStateActivator, engine::Behaviour)
public:
    void OnChangeState(BalloonState prevState, BalloonState nextState) override;

private:
    engine::Ref<ActiveObjectSelector> _aos;
};
