/*
 * Shows the picture whose index equals the new instrument's enum value, so the selector's objects
 * must stand in HarpState order.
 */
#include "cards/Harp/HarpBody.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(HarpBody)

void HarpBody::Describe(engine::TypeBuilder<HarpBody>&) {}

void HarpBody::OnChangeState(HarpState nextState)
{
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (ActiveObjectSelector* pictures = _activeObjectSelector.Get())
        pictures->SelectObjectByIndex(static_cast<int>(nextState));
}
