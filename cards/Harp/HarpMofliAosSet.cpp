/*
 * Names the instrument and its frame selector as record fields for the type builder.
 */
#include "cards/Harp/HarpMofliAosSet.h"

#include "engine/object/TypeBuilder.h"

void HarpMofliAosSet::DescribeRecord(engine::RecordBuilder<HarpMofliAosSet>& record)
{
    record.Field("state", &HarpMofliAosSet::state)
        .Field("activeObjectSelector", &HarpMofliAosSet::activeObjectSelector);
}
