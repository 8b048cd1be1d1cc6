/*
 * Names the instrument and its string clips as record fields for the type builder.
 */
#include "cards/Harp/HarpStringsSoundSet.h"

#include "engine/object/TypeBuilder.h"

void HarpStringsSoundSet::DescribeRecord(engine::RecordBuilder<HarpStringsSoundSet>& record)
{
    record.Field("tgtState", &HarpStringsSoundSet::tgtState)
        .Field("stringAudioClips", &HarpStringsSoundSet::stringAudioClips);
}
