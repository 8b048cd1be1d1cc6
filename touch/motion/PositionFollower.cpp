/*
 * Places the object every frame at the followed object's world position plus diff, an offset that
 * comes from the data or is measured once in Start.
 */
#include "touch/motion/PositionFollower.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <utility>

ENGINE_DEFINE_TYPE(PositionFollower)

void PositionFollower::Describe(engine::TypeBuilder<PositionFollower>& type)
{
    type.Field("followObj", &PositionFollower::followObj)
        .Field("diff", &PositionFollower::diff)
        .Field("keepDiff", &PositionFollower::keepDiff);
}

void PositionFollower::Start()
{
    // Measured only here, from the placement in the scene: an object at x = 5 beside a target at x
    // = 2 gets diff.x = 3.
    if (keepDiff && followObj)
        diff = GetTransform().Position() - followObj->Position();
}

void PositionFollower::Update()
{
    if (!followObj)
    {
        // Once: the object stays put until it is given something to follow.
        if (!std::exchange(_warned, true))
            engine::Log::Warning("PositionFollower: " + GetGameObject().Path() + " has no followObj");
        return;
    }
    _warned = false;
    GetTransform().SetPosition(followObj->Position() + diff);
}
