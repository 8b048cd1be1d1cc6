/*
 * Shifts a layer each frame by a share of its root's current speed: curVel 0.1 with speedRate 0.5
 * gives 0.05. The step is in local space, so a parent's movement comes on top.
 */
#include "cards/Bus/BusObjectSlave.h"

#include "cards/Bus/BusObjectRoot.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BusObjectSlave)

void BusObjectSlave::Describe(engine::TypeBuilder<BusObjectSlave>& type)
{
    type.Field("root", &BusObjectSlave::root).Field("speedRate", &BusObjectSlave::speedRate);
}

void BusObjectSlave::Update()
{
    if (!root)
        return;
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                    glm::vec3(1.0f, 0.0f, 0.0f) * root->curVel * speedRate);
}
