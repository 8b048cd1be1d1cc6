/*
 * Describes the record's fields for the engine and turns its frame rate into a frame time.
 */
#include "touch/sequence/SequencialObject.h"

#include "engine/object/TypeBuilder.h"

float SequencialObject::SecondsPerFrame() const
{
    // The test keeps zero from being a divisor; 15 fps gives about 0.067 s.
    return fps > 0.0f ? 1.0f / fps : 0.016666668f;
}

void SequencialObject::DescribeRecord(engine::RecordBuilder<SequencialObject>& record)
{
    record.Field("name", &SequencialObject::name)
        .Field("objList", &SequencialObject::objList)
        .Field("loopable", &SequencialObject::loopable)
        .Field("fps", &SequencialObject::fps)
        .Field("duration", &SequencialObject::duration)
        .Field("nextSeqName", &SequencialObject::nextSeqName);
}
