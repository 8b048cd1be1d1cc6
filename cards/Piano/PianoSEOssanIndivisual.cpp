/*
 * Registers one language's per-key clips and its extra clips under their member names.
 */
#include "cards/Piano/PianoSEOssanIndivisual.h"

#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

void PianoSEOssanIndivisual::DescribeRecord(engine::RecordBuilder<PianoSEOssanIndivisual>& record)
{
    record.Field("normal", &PianoSEOssanIndivisual::normal).Field("random", &PianoSEOssanIndivisual::random);
}
