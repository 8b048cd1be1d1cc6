/*
 * Places the object on a straight blend between two points while a flag is up. StartSetPosition
 * raises the flag, Update reads the blend values and writes the world position, and EndSetPosition
 * lowers it.
 */
#include "touch/motion/AnimatorMove.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(AnimatorMove)

void AnimatorMove::Describe(engine::TypeBuilder<AnimatorMove>& type)
{
    type.Field("startPos", &AnimatorMove::startPos)
        .Field("tgtPos", &AnimatorMove::tgtPos)
        .Field("t", &AnimatorMove::t)
        .Field("tx", &AnimatorMove::tx)
        .Field("ty", &AnimatorMove::ty)
        .Field("isInitializeSetStartPos", &AnimatorMove::isInitializeSetStartPos)
        .Field("isXYDifference", &AnimatorMove::isXYDifference)
        .Operation("StartSetPosition", &AnimatorMove::StartSetPosition)
        .Operation("EndSetPosition", &AnimatorMove::EndSetPosition);
}

void AnimatorMove::StartSetPosition()
{
    isMoving = true;
    // Captured once per move; when the option is off, startPos keeps the value it was given.
    if (isInitializeSetStartPos)
        startPos = GetTransform().Position();
}

void AnimatorMove::EndSetPosition()
{
    // There is no snap to tgtPos: the object stays where the last Update put it.
    isMoving = false;
}

void AnimatorMove::Update()
{
    // Outside a move the blend values are ignored, leaving the position free for other code.
    if (!isMoving)
        return;
    // Unclamped, so a clip may overshoot the target on purpose.
    if (isXYDifference)
        GetTransform().SetPosition(
            {(1.0f - tx) * startPos.x + tx * tgtPos.x, (1.0f - ty) * startPos.y + ty * tgtPos.y, 0.0f});
    else
        GetTransform().SetPosition((1.0f - t) * startPos + t * tgtPos);
}
