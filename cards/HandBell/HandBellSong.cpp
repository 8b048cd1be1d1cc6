/*
 * Names a song's title, tempo factor and notes as record fields for the type builder.
 */
#include "cards/HandBell/HandBellSong.h"

#include "engine/object/TypeBuilder.h"

void HandBellSong::DescribeRecord(engine::RecordBuilder<HandBellSong>& record)
{
    record.Field("Name", &HandBellSong::Name)
        .Field("Speed", &HandBellSong::Speed)
        .Field("Sounds", &HandBellSong::Sounds);
}
