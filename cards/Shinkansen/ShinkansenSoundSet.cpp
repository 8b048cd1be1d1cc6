/*
 * Describes the state and clip of a sound set as its data fields, without the runtime handle.
 */
#include "cards/Shinkansen/ShinkansenSoundSet.h"

#include "engine/object/TypeBuilder.h"

void ShinkansenSoundSet::DescribeRecord(engine::RecordBuilder<ShinkansenSoundSet>& record)
{
    record.Field("appearanceState", &ShinkansenSoundSet::appearanceState).Field("clip", &ShinkansenSoundSet::clip);
}
