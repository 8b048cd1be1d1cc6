#pragma once

#include "core/cloud/EndPoint.h"
#include "engine/net/ObjectStorageClient.h"

#include <string>

namespace AWSHelper
{

// Where and how an unauthenticated device gets its temporary credentials: the identity pool, its region and the
// time allowed. The exchange itself happens inside the storage client for each download, so the credentials
// never leave it.
class Cognito
{
public:
    Cognito() = default;
    Cognito(EndPoint::Region endpoint, std::string identityPoolId, int timeOut, std::string identityEndpoint = {});

    // The identity part of a storage client's configuration.
    engine::ObjectStorageConfig Credentials() const;

    std::string identityPoolId;
    EndPoint::Region endpoint = EndPoint::Region::APNortheast1;
    int timeOut = 180;
    std::string identityEndpoint; // empty: the region's public endpoint
};

} // namespace AWSHelper
