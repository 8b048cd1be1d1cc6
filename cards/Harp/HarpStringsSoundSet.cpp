#include "cards/Harp/HarpStringsSoundSet.h"

void HarpStringsSoundSet::DescribeRecord(engine::RecordBuilder<HarpStringsSoundSet>& record)
{
    record.Field("tgtState", &HarpStringsSoundSet::tgtState)
        .Field("stringAudioClips", &HarpStringsSoundSet::stringAudioClips);
}
