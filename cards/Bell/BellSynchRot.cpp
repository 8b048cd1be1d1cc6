/*
 * Copies the target's rotation onto its own transform each frame; without a target the object
 * keeps its present rotation.
 */
#include "cards/Bell/BellSynchRot.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BellSynchRot)

void BellSynchRot::Describe(engine::TypeBuilder<BellSynchRot>& type)
{
    type.Field("target", &BellSynchRot::target);
}

void BellSynchRot::Update()
{
    if (const engine::Transform* source = target.Get())
        GetTransform().SetRotation(source->Rotation());
}
