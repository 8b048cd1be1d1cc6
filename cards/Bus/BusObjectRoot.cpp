/*
 * Works out a layer's speed from the bus's state each frame and adds it to the layer's x.
 */
#include "cards/Bus/BusObjectRoot.h"

#include "cards/Bus/BusBody.h"
#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BusObjectRoot)

void BusObjectRoot::Describe(engine::TypeBuilder<BusObjectRoot>& type)
{
    type.Field("body", &BusObjectRoot::body)
        .Field("acc", &BusObjectRoot::acc)
        .Field("maxVel", &BusObjectRoot::maxVel)
        .Field("curVel", &BusObjectRoot::curVel);
}

float BusObjectRoot::DeviceAccelarationRate()
{
    // An acceleration of 1 gives -0.2, which turns the default top speed of 0.1 into -0.1.
    return engine::Input::Acceleration().x * TILT_RATE;
}

void BusObjectRoot::Update()
{
    if (!body)
        body = engine::FindObjectOfType<BusBody>();
    if (body && body->curBodyState == BusBodyState::RUN)
    {
        curVel += acc;
        // A top speed below zero runs the scenery backwards while the bus is held.
        if (curVel > MaxVel())
            curVel = MaxVel();
    }
    else
    {
        // From 0.1 the layer takes about ten frames to stop. A backward speed is cut to 0 at once,
        // and BusBody waits for that 0 to open the door.
        curVel -= acc;
        if (curVel < 0.0f)
            curVel = 0.0f;
    }
    glm::vec3 position = GetTransform().Position();
    position.x += curVel;
    GetTransform().SetPosition(position);
}
