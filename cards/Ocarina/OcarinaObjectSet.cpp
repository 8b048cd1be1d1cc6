/*
 * Registers the mode and the object list under their field names.
 */
#include "cards/Ocarina/OcarinaObjectSet.h"

#include "engine/object/TypeBuilder.h"

void OcarinaObjectSet::DescribeRecord(engine::RecordBuilder<OcarinaObjectSet>& record)
{
    record.Field("state", &OcarinaObjectSet::state).Field("objects", &OcarinaObjectSet::objects);
}
