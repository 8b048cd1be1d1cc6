#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <string>
#include <vector>

// One named frame sequence of a player: whole objects shown one after another.
struct SequencialObject
{
    // The successor name that removes the player's object instead of playing anything.
    static constexpr const char* DESTROY_NAME = "gameObjectDestroy";

    std::string name;
    std::vector<engine::Ref<engine::GameObject>> objList;
    bool loopable = false;
    float fps = 15.0f;       // at or below 0: one frame every 1/60 s
    float duration = 0.0f;   // seconds; 0 plays without a time limit
    std::string nextSeqName; // empty for none

    float SecondsPerFrame() const;

    static void DescribeRecord(engine::RecordBuilder<SequencialObject>& record);
};
