/*
 * Describes the state and clip under the hyper name, which is an alias of ShinkansenSoundSet.
 */
#include "cards/Shinkansen/ShinkansenSoundSetHyper.h"

#include "engine/object/TypeBuilder.h"

void ShinkansenSoundSetHyper::DescribeRecord(engine::RecordBuilder<ShinkansenSoundSetHyper>& record)
{
    record.Field("appearanceState", &ShinkansenSoundSetHyper::appearanceState)
        .Field("clip", &ShinkansenSoundSetHyper::clip);
}
