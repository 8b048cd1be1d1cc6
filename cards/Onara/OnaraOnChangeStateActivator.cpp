/*
 * Reacts to a single state of the flight, UP, by having the selector on the same object pick index
 * 0.
 */
#include "cards/Onara/OnaraOnChangeStateActivator.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(OnaraOnChangeStateActivator)

void OnaraOnChangeStateActivator::Describe(engine::TypeBuilder<OnaraOnChangeStateActivator>&) {}

void OnaraOnChangeStateActivator::OnChangeState(OnaraHyperState, OnaraHyperState nextState)
{
    // Other states leave the selection as it is.
    if (nextState != OnaraHyperState::UP)
        return;
    // Looked up on first need and again while missing.
    if (!_selector)
        _selector = GetComponent<ActiveObjectSelector>();
    if (ActiveObjectSelector* selector = _selector.Get())
        selector->SelectObjectByIndex(0);
}
