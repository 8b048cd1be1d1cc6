/*
 * Offers the destruction of its own object as a named operation, so that it can be triggered from
 * outside the code.
 */
#include "core/objects/DestroyMe.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(DestroyMe)

void DestroyMe::Describe(engine::TypeBuilder<DestroyMe>& type)
{
    type.Operation("Destroy", &DestroyMe::Destroy);
}

void DestroyMe::Destroy()
{
    engine::Destroy(GetGameObject());
}
