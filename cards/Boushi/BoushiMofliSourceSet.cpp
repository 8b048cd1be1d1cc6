/*
 * Switches the objects of a costume's poses together, skipping entries whose reference is empty;
 * the standing object is not touched here and is left to the caller.
 */
#include "cards/Boushi/BoushiMofliSourceSet.h"

#include "engine/object/TypeBuilder.h"

void BoushiMofliSourceSet::DescribeRecord(engine::RecordBuilder<BoushiMofliSourceSet>& record)
{
    record.Field("tgtState", &BoushiMofliSourceSet::tgtState)
        .Field("defaultGameObj", &BoushiMofliSourceSet::defaultGameObj)
        .Field("sources", &BoushiMofliSourceSet::sources);
}

void BoushiMofliSourceSet::SetSourcesActive(bool active) const
{
    for (const BoushiMofliSource& source : sources)
        if (engine::GameObject* pose = source.gameObj.Get())
            pose->SetActive(active);
}
