#pragma once

#include "engine/object/TypeFwd.h"

#include <array>
#include <string>

namespace AWSHelper
{

// The service regions the system uses, and their system names.
class EndPoint
{
public:
    enum class Region
    {
        USEast1 = 0,
        APNortheast1 = 1
    };
    friend ENGINE_ENUM_NAMES(Region, {Region::USEast1, "USEast1"}, {Region::APNortheast1, "APNortheast1"});

    static constexpr std::array<const char*, 2> EndPointName = {"us-east-1", "ap-northeast-1"};

    static std::string NameOf(Region region);
    // The storage service's public endpoint in that region.
    static std::string GetRegionEndpoint(Region region);
};

} // namespace AWSHelper
