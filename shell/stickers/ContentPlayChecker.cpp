/*
 * Adds up physics steps until the set time is reached, then makes a single award request and goes
 * idle.
 */
#include "shell/stickers/ContentPlayChecker.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ContentPlayChecker)

void ContentPlayChecker::Describe(engine::TypeBuilder<ContentPlayChecker>& type)
{
    type.Field("getTime", &ContentPlayChecker::getTime)
        .Field("countup", &ContentPlayChecker::countup)
        .Field("isChecked", &ContentPlayChecker::isChecked);
}

void ContentPlayChecker::FixedUpdate()
{
    if (isChecked)
        return;
    countup += engine::Time::physicsStep();
    if (countup < getTime)
        return;
    // Set whatever the request returns, so a refused award is not tried again at every later step.
    isChecked = true;
    Checker().UpdateStickerBookData();
}
