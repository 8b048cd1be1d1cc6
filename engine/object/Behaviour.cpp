/*
 * Stores the enabled flag and, only when it really changes, has Lifecycle refresh the component,
 * which then sees the new value.
 */
#include "engine/object/Behaviour.h"

#include "engine/object/Lifecycle.h"
#include "engine/object/TypeBuilder.h"

namespace engine
{
ENGINE_DEFINE_TYPE(Behaviour)

void Behaviour::Describe(TypeBuilder<Behaviour>& type)
{
    type.Field("enabled", &Behaviour::_enabled);
}

void Behaviour::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Lifecycle::RefreshComponent(*this);
}

} // namespace engine
