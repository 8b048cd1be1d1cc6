/*
 * Moves scenery along x by the bicycle's speed times moveRate, and stands still while grabbed or
 * when no BikeMain was found.
 */
#include "cards/Bike/BikeLoopObject.h"

#include "cards/Bike/BikeMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(BikeLoopObject)

void BikeLoopObject::Describe(engine::TypeBuilder<BikeLoopObject>& type)
{
    type.Field("moveRate", &BikeLoopObject::moveRate);
}

void BikeLoopObject::Start()
{
    main = engine::FindObjectOfType<BikeMain>();
}

void BikeLoopObject::Update()
{
    if (IsGrabbed() || !main)
        return;
    engine::Transform& t = GetTransform();
    glm::vec3 local = t.LocalPosition();
    local.x -= main->speed * moveRate * engine::Time::deltaTime();
    t.SetLocalPosition(local);
    // Read after the step is applied, so the limits test the new world position. The shift is a
    // full 40 units, which keeps the overshoot: -20.1 becomes 19.9 under an unscaled, unturned
    // parent.
    const float x = t.Position().x;
    if (x < MIN_POS)
        local.x += MAX_POS - MIN_POS;
    else if (x > MAX_POS)
        local.x -= MAX_POS - MIN_POS;
    t.SetLocalPosition(local);
}
