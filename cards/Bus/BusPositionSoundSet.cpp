/*
 * Registers the area and its three language clips as named fields of one record.
 */
#include "cards/Bus/BusPositionSoundSet.h"

#include "engine/object/TypeBuilder.h"

void BusPositionSoundSet::DescribeRecord(engine::RecordBuilder<BusPositionSoundSet>& record)
{
    record.Field("state", &BusPositionSoundSet::state)
        .Field("jp", &BusPositionSoundSet::jp)
        .Field("en", &BusPositionSoundSet::en)
        .Field("cn", &BusPositionSoundSet::cn);
}
