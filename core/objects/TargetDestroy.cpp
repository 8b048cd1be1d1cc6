/*
 * Hands the given object or component to engine::Destroy and does nothing for null, because
 * Destroy is called with a reference and the pointer must be followed first.
 */
#include "core/objects/TargetDestroy.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(TargetDestroy)

void TargetDestroy::Describe(engine::TypeBuilder<TargetDestroy>& type)
{
    type.Operation("DestroyObject", &TargetDestroy::DestroyObject)
        .Operation("DestroyComponent", &TargetDestroy::DestroyComponent);
}

void TargetDestroy::DestroyObject(engine::GameObject* target)
{
    if (target)
        engine::Destroy(*target);
}

void TargetDestroy::DestroyComponent(engine::Component* component)
{
    if (component)
        engine::Destroy(*component);
}
