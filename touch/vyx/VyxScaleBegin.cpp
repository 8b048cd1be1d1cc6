/*
 * Writes defScale to all three local axes on a press, replacing the earlier scale rather than
 * multiplying it.
 */
#include "touch/vyx/VyxScaleBegin.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxScaleBegin)

void VyxScaleBegin::Describe(engine::TypeBuilder<VyxScaleBegin>& type)
{
    type.Field("defScale", &VyxScaleBegin::defScale);
}

void VyxScaleBegin::OnTouchBegan(engine::PointerEventData&)
{
    GetTransform().SetLocalScale(glm::vec3(defScale));
}
