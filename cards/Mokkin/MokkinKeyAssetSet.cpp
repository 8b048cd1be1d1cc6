#include "cards/Mokkin/MokkinKeyAssetSet.h"

void MokkinKeyAssetSet::DescribeRecord(engine::RecordBuilder<MokkinKeyAssetSet>& record)
{
    record.Field("state", &MokkinKeyAssetSet::state)
        .Field("mokkinSprites", &MokkinKeyAssetSet::mokkinSprites)
        .Field("mokkinClips", &MokkinKeyAssetSet::mokkinClips);
}
