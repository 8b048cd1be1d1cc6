/*
 * Copies the target object's x and y into the inherited tgtPos, once when the target is set and
 * again at each press, after the base class has handled that press.
 */
#include "touch/vyx/VyxPositionSnapTarget.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxPositionSnapTarget)

void VyxPositionSnapTarget::Describe(engine::TypeBuilder<VyxPositionSnapTarget>& type)
{
    type.Field("target", &VyxPositionSnapTarget::target);
}

void VyxPositionSnapTarget::SetTarget(engine::GameObject* object)
{
    target = object;
    ReadTarget();
}

void VyxPositionSnapTarget::OnTouchBegan(engine::PointerEventData& e)
{
    VyxPositionSnap::OnTouchBegan(e);
    ReadTarget();
}

void VyxPositionSnapTarget::ReadTarget()
{
    // With no target, tgtPos keeps its last value.
    if (const engine::GameObject* object = target.Get())
        tgtPos = glm::vec2(object->GetTransform().Position());
}
