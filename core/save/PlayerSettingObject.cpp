/*
 * Names the record's stored field and specialises LoadAsset, so that loading this type by path
 * goes through LoadDataAsset with its error text passed on.
 */
#include "core/save/PlayerSettingObject.h"

#include "engine/assets/DataAsset.h"
#include "engine/object/TypeBuilder.h"

void PlayerSettingObject::DescribeRecord(engine::RecordBuilder<PlayerSettingObject>& record)
{
    record.Field("bundleVersion", &PlayerSettingObject::bundleVersion);
}

namespace engine
{
template <>
std::shared_ptr<PlayerSettingObject> LoadAsset<PlayerSettingObject>(std::string_view path, std::string& error)
{
    return LoadDataAsset<PlayerSettingObject>(path, error);
}
} // namespace engine
