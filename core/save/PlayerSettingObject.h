#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <string>

// The application's version record, as the menus show and compare it.
struct PlayerSettingObject
{
    std::string bundleVersion;

    static void DescribeRecord(engine::RecordBuilder<PlayerSettingObject>& record);
};

namespace engine
{
template <>
inline constexpr bool IS_ASSET<PlayerSettingObject> = true;
} // namespace engine
