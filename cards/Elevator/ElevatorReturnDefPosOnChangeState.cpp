/*
 * Remembers the object's position at Start and puts it back there when the elevator's state
 * becomes "moving".
 */
#include "cards/Elevator/ElevatorReturnDefPosOnChangeState.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorReturnDefPosOnChangeState)

void ElevatorReturnDefPosOnChangeState::Describe(engine::TypeBuilder<ElevatorReturnDefPosOnChangeState>&) {}

void ElevatorReturnDefPosOnChangeState::Start()
{
    defPos = glm::vec2(GetTransform().Position());
}

void ElevatorReturnDefPosOnChangeState::OnChangeState(ElevatorState, ElevatorState nextState)
{
    // Just x and y were kept, so the object returns at z 0; its rotation is left as it is.
    if (nextState.moveState == ElevatorState::ELEVATOR_MOVING)
        GetTransform().SetPosition(glm::vec3(defPos, 0.0f));
}
