/*
 * Uses the new state's numeric value as the index of the picture to show, so the selector's
 * objects must follow the order of BalloonState.
 */
#include "cards/Balloon/BalloonOnChangeStateActivator.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BalloonOnChangeStateActivator)

void BalloonOnChangeStateActivator::Describe(engine::TypeBuilder<BalloonOnChangeStateActivator>&) {}

void BalloonOnChangeStateActivator::OnChangeState(BalloonState, BalloonState nextState)
{
    // The selector is fetched at the first notification; without one the change is ignored.
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    if (_aos)
        _aos->SelectObjectByIndex(static_cast<int>(nextState));
}
