/*
 * Names a note's length and bell as record fields for the type builder.
 */
#include "cards/HandBell/HandBellSound.h"

#include "engine/object/TypeBuilder.h"

void HandBellSound::DescribeRecord(engine::RecordBuilder<HandBellSound>& record)
{
    record.Field("Length", &HandBellSound::Length).Field("SoundType", &HandBellSound::SoundType);
}
