/*
 * Builds a version's starting record, leaving the reminder date at 0 so no reminder wait applies.
 */
#include "core/dialogs/ReviewInfo.h"

#include "engine/platform/DeviceClock.h"

ReviewInfo ReviewInfo::CreateFromVersion(std::string version)
{
    ReviewInfo info;
    info.version = std::move(version);
    info.firstUseDate = engine::DeviceClock::ToOleDate(engine::DeviceClock::Today());
    info.useCount = 1;
    return info;
}
