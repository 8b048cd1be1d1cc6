/*
 * Registers the three language sets under the names of their members.
 */
#include "cards/Piano/PianoSEOssan.h"

#include "engine/object/TypeBuilder.h"

void PianoSEOssan::DescribeRecord(engine::RecordBuilder<PianoSEOssan>& record)
{
    record.Field("jp", &PianoSEOssan::jp).Field("en", &PianoSEOssan::en).Field("cn", &PianoSEOssan::cn);
}
