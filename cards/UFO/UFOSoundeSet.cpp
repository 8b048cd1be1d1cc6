/*
 * Registers a set's phase, clip and loop flag by name with the engine's record builder.
 */
#include "cards/UFO/UFOSoundeSet.h"

#include "engine/object/TypeBuilder.h"

void UFOSoundeSet::DescribeRecord(engine::RecordBuilder<UFOSoundeSet>& record)
{
    record.Field("state", &UFOSoundeSet::state)
        .Field("clip", &UFOSoundeSet::clip)
        .Field("isLoop", &UFOSoundeSet::isLoop);
}
