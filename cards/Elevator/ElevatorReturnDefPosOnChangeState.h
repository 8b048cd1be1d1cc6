#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

// A toy that may be knocked about: back where it started whenever the car travels on.
class ElevatorReturnDefPosOnChangeState : public engine::Behaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorReturnDefPosOnChangeState, engine::Behaviour)
public:
    glm::vec2 defPos{0.0f};

    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

protected:
    void Start() override;
};
