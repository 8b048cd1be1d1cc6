/*
 * Deactivates the target at creation and activates it again on destruction; a target that is unset
 * or already gone is skipped both times.
 */
#include "core/objects/DestroyToMakeEnable.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(DestroyToMakeEnable)

void DestroyToMakeEnable::Describe(engine::TypeBuilder<DestroyToMakeEnable>& type)
{
    type.Field("tgtObject", &DestroyToMakeEnable::tgtObject);
}

void DestroyToMakeEnable::Awake()
{
    if (engine::GameObject* target = tgtObject.Get())
        target->SetActive(false);
}

void DestroyToMakeEnable::OnDestroy()
{
    if (engine::GameObject* target = tgtObject.Get())
        target->SetActive(true);
}
