/*
 * Maps a region to its system name, and through that name to its public storage endpoint.
 */
#include "core/cloud/EndPoint.h"

#include "engine/net/ObjectStorageClient.h"

namespace AWSHelper
{

std::string EndPoint::NameOf(Region region)
{
    // A negative value becomes huge in this cast, so it too fails the range test and falls back to
    // us-east-1.
    const auto index = static_cast<std::size_t>(region);
    return index < EndPointName.size() ? EndPointName[index] : EndPointName[0];
}

std::string EndPoint::GetRegionEndpoint(Region region)
{
    return engine::ObjectStorageClient::StorageEndpointOf(NameOf(region));
}

} // namespace AWSHelper
