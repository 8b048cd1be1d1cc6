/*
 * Sends scenery that has passed its right limit back to its left one.
 */
#include "cards/Bus/BusObject.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BusObject)

void BusObject::Describe(engine::TypeBuilder<BusObject>& type)
{
    type.Field("relatedPosition", &BusObject::relatedPosition)
        .Field("minPos", &BusObject::minPos)
        .Field("maxPos", &BusObject::maxPos);
}

bool BusObject::WillLoop() const
{
    return GetTransform().Position().x > maxPos;
}

void BusObject::Loop()
{
    glm::vec3 position = GetTransform().Position();
    // Only x changes, and the overshoot is dropped: with the defaults, 100.05 comes back as -20,
    // not -19.95.
    position.x = minPos;
    GetTransform().SetPosition(position);
}

void BusObject::Update()
{
    if (WillLoop())
        Loop();
}
