#include "cards/Shinkansen/ShinkansenSoundSetHyper.h"

void ShinkansenSoundSetHyper::DescribeRecord(engine::RecordBuilder<ShinkansenSoundSetHyper>& record)
{
    record.Field("appearanceState", &ShinkansenSoundSetHyper::appearanceState)
        .Field("clip", &ShinkansenSoundSetHyper::clip);
}
