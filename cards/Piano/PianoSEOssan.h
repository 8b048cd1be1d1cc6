#pragma once

#include "cards/Piano/PianoSEOssanIndivisual.h"
#include "engine/object/TypeFwd.h"

// The old man's voice sets for Japanese, English and Chinese.
struct PianoSEOssan
{
    PianoSEOssanIndivisual jp;
    PianoSEOssanIndivisual en;
    PianoSEOssanIndivisual cn;

    static void DescribeRecord(engine::RecordBuilder<PianoSEOssan>& record);
};
