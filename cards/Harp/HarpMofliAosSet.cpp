#include "cards/Harp/HarpMofliAosSet.h"

void HarpMofliAosSet::DescribeRecord(engine::RecordBuilder<HarpMofliAosSet>& record)
{
    record.Field("state", &HarpMofliAosSet::state)
        .Field("activeObjectSelector", &HarpMofliAosSet::activeObjectSelector);
}
