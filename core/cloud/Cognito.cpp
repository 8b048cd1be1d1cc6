/*
 * Carries the identity settings and copies them into a storage client's configuration; no request
 * is made here.
 */
#include "core/cloud/Cognito.h"

namespace AWSHelper
{

Cognito::Cognito(EndPoint::Region endpoint_, std::string identityPoolId_, int timeOut_, std::string identityEndpoint_)
    : identityPoolId(std::move(identityPoolId_)), endpoint(endpoint_), timeOut(timeOut_),
      identityEndpoint(std::move(identityEndpoint_))
{
}

engine::ObjectStorageConfig Cognito::Credentials() const
{
    // Filled in part: S3::Client adds the region, bucket and storage endpoint before it builds the
    // client.
    engine::ObjectStorageConfig config;
    config.identityRegion = EndPoint::NameOf(endpoint);
    config.identityPoolId = identityPoolId;
    config.identityEndpoint = identityEndpoint;
    return config;
}

} // namespace AWSHelper
