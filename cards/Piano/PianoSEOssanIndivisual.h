#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

// The old man's voice for one language: one clip per key in key order, and extra clips a press may play instead.
struct PianoSEOssanIndivisual
{
    std::vector<std::shared_ptr<engine::AudioClip>> normal;
    std::vector<std::shared_ptr<engine::AudioClip>> random; // may be empty

    static void DescribeRecord(engine::RecordBuilder<PianoSEOssanIndivisual>& record);
};
