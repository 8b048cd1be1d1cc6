#pragma once

#include "core/cloud/Cognito.h"
#include "core/cloud/EndPoint.h"
#include "core/cloud/S3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>

namespace AWSHelper
{

// Holds the object-storage configuration for the run; kept across scene loads.
class AWSManager : public engine::Behaviour
{
    ENGINE_TYPE(AWSManager, engine::Behaviour)
public:
    static AWSManager* Instance();

    Cognito createCognito(int timeOut) const;
    std::unique_ptr<S3> createS3(const std::string& bucketName, int timeOut) const;

    std::string IdentityPoolId;
    EndPoint::Region CognitoRegion = EndPoint::Region::APNortheast1;
    EndPoint::Region S3Region = EndPoint::Region::APNortheast1;
    // Empty: the regions' public endpoints; a test or staging configuration points them elsewhere.
    std::string identityEndpoint;
    std::string storageEndpoint;

protected:
    void Awake() override;

private:
    static inline engine::Ref<AWSManager> instance;
};

} // namespace AWSHelper
