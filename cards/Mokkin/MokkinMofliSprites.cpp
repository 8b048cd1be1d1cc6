/*
 * Registers the form, body picture and hand pictures of a set as fields of an engine record.
 */
#include "cards/Mokkin/MokkinMofliSprites.h"

#include "engine/object/TypeBuilder.h"

void MokkinMofliSprites::DescribeRecord(engine::RecordBuilder<MokkinMofliSprites>& record)
{
    record.Field("state", &MokkinMofliSprites::state)
        .Field("mofliSprite", &MokkinMofliSprites::mofliSprite)
        .Field("handSprites", &MokkinMofliSprites::handSprites);
}
