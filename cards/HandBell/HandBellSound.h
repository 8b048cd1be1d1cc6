#pragma once

#include "cards/HandBell/HandBellSoundType.h"
#include "engine/object/TypeFwd.h"

// One note of a song: which bell, and for how many beats of the song's tempo.
struct HandBellSound
{
    float Length = 1.0f; // seconds at a Speed of 1
    HandBellSoundType SoundType = HandBellSoundType::C;

    static void DescribeRecord(engine::RecordBuilder<HandBellSound>& record);
};
