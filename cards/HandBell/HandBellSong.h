#pragma once

#include "cards/HandBell/HandBellSound.h"
#include "engine/object/TypeFwd.h"

#include <string>
#include <vector>

// A tune the Mofli plays on the bells, note by note.
struct HandBellSong
{
    std::string Name;
    float Speed = 1.0f; // tempo factor: each note lasts Length / Speed seconds
    std::vector<HandBellSound> Sounds;

    static void DescribeRecord(engine::RecordBuilder<HandBellSong>& record);
};
