/*
 * Wraps like other scenery and, while strictly inside its x range, makes its own area the bus's.
 */
#include "cards/Bus/BusEnv.h"

#include "cards/Bus/BusBody.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BusEnv)

void BusEnv::Describe(engine::TypeBuilder<BusEnv>& type)
{
    type.Field("body", &BusEnv::body);
}

void BusEnv::Update()
{
    if (WillLoop())
        Loop();
    // Wrapping comes first, so a backdrop put back at -20 claims the area only once it has moved
    // on.
    if (!body)
        body = engine::FindObjectOfType<BusBody>();
    const float x = GetTransform().Position().x;
    if (body && x > AREA_MIN_X && x < AREA_MAX_X && body->curPositionState != relatedPosition)
        body->ChangePositionState(relatedPosition);
}
