/*
 * Answers each change of the bus's state with a door sequence: OPEN plays "open" and any other
 * state plays "close", even when the previous one did too.
 */
#include "cards/Bus/BusDoor.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(BusDoor)

void BusDoor::Describe(engine::TypeBuilder<BusDoor>&) {}

void BusDoor::OnChangeBodyState(BusBodyState state)
{
    if (!sequencialObjectController)
        sequencialObjectController = GetComponent<SequencialObjectController>();
    if (sequencialObjectController)
        sequencialObjectController->PlaySequence(state == BusBodyState::OPEN ? "open" : "close");
}
