/*
 * Registers the form, pictures and sounds of a set as named fields of an engine record.
 */
#include "cards/Mokkin/MokkinKeyAssetSet.h"

#include "engine/object/TypeBuilder.h"

void MokkinKeyAssetSet::DescribeRecord(engine::RecordBuilder<MokkinKeyAssetSet>& record)
{
    record.Field("state", &MokkinKeyAssetSet::state)
        .Field("mokkinSprites", &MokkinKeyAssetSet::mokkinSprites)
        .Field("mokkinClips", &MokkinKeyAssetSet::mokkinClips);
}
