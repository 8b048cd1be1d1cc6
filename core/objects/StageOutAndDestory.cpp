/*
 * Destroys the whole object, not just this behaviour, when OnBecameInvisible arrives; the method
 * is registered as an operation under that name.
 */
#include "core/objects/StageOutAndDestory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(StageOutAndDestory)

void StageOutAndDestory::Describe(engine::TypeBuilder<StageOutAndDestory>& type)
{
    type.Operation("OnBecameInvisible", &StageOutAndDestory::OnBecameInvisible);
}

void StageOutAndDestory::OnBecameInvisible()
{
    engine::Destroy(GetGameObject());
}
