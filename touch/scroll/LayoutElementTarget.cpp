/*
 * Answers each size query with the target's current sizeDelta, so a resized target counts at the
 * next query without any copying of sizes.
 */
#include "touch/scroll/LayoutElementTarget.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(LayoutElementTarget)

void LayoutElementTarget::Describe(engine::TypeBuilder<LayoutElementTarget>& type)
{
    type.Field("target", &LayoutElementTarget::target);
}

float LayoutElementTarget::PreferredWidth() const
{
    return target ? target->sizeDelta.x : preferredWidth;
}

float LayoutElementTarget::PreferredHeight() const
{
    return target ? target->sizeDelta.y : preferredHeight;
}
