/*
 * Holds the storage settings described as fields and builds clients from them. Awake settles which
 * component is the instance and keeps its object across scene loads, while Instance searches on
 * demand if nothing is cached. createS3 builds on createCognito, gives both the same timeout and
 * hands ownership of the client to the caller.
 */
#include "core/cloud/AWSManager.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

namespace AWSHelper
{

ENGINE_DEFINE_TYPE(AWSManager)

void AWSManager::Describe(engine::TypeBuilder<AWSManager>& type)
{
    type.Field("IdentityPoolId", &AWSManager::IdentityPoolId)
        .Field("CognitoRegion", &AWSManager::CognitoRegion)
        .Field("S3Region", &AWSManager::S3Region)
        .Field("identityEndpoint", &AWSManager::identityEndpoint)
        .Field("storageEndpoint", &AWSManager::storageEndpoint);
}

AWSManager* AWSManager::Instance()
{
    if (AWSManager* cached = instance.Get())
        return cached;
    AWSManager* found = engine::FindObjectOfType<AWSManager>();
    instance.Reset(found);
    return found;
}

void AWSManager::Awake()
{
    // On the first call Instance may find this very component. A duplicate removes itself but not
    // its game object, and returns before that object is marked to persist.
    if (Instance() != this)
    {
        engine::Destroy(*this);
        return;
    }
    engine::DontDestroyOnLoad(GetGameObject());
}

Cognito AWSManager::createCognito(int timeOut) const
{
    return Cognito(CognitoRegion, IdentityPoolId, timeOut, identityEndpoint);
}

std::unique_ptr<S3> AWSManager::createS3(const std::string& bucketName, int timeOut) const
{
    return std::make_unique<S3>(createCognito(timeOut), S3Region, bucketName, timeOut, storageEndpoint);
}

} // namespace AWSHelper
