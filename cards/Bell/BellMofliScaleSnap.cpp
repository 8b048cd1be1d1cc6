/*
 * Sets one absolute scale on all three axes when the ScaleSnap operation is called, so repeated
 * taps do not add up.
 */
#include "cards/Bell/BellMofliScaleSnap.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BellMofliScaleSnap)

void BellMofliScaleSnap::Describe(engine::TypeBuilder<BellMofliScaleSnap>& type)
{
    type.Field("defScale", &BellMofliScaleSnap::defScale).Operation("ScaleSnap", &BellMofliScaleSnap::ScaleSnap);
}

void BellMofliScaleSnap::ScaleSnap()
{
    GetTransform().SetLocalScale(glm::vec3(defScale));
}
