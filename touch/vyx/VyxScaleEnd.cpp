/*
 * Writes defScale to all three local axes on release; the scale held before the press plays no
 * part.
 */
#include "touch/vyx/VyxScaleEnd.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxScaleEnd)

void VyxScaleEnd::Describe(engine::TypeBuilder<VyxScaleEnd>& type)
{
    type.Field("defScale", &VyxScaleEnd::defScale);
}

void VyxScaleEnd::OnTouchEnd(engine::PointerEventData&)
{
    GetTransform().SetLocalScale(glm::vec3(defScale));
}
