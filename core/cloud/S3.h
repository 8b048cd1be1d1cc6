#pragma once

#include "core/cloud/Cognito.h"
#include "core/cloud/EndPoint.h"
#include "engine/net/ObjectStorageClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace AWSHelper
{

// Fetches one object of a bucket into one local file and reports the outcome once, on the main thread. Destroying
// the object cancels a running download without calling back.
class S3
{
public:
    enum class DownloadAndSaveResult
    {
        None = 0,
        Success = 1,
        Cancelled = 2,
        FailureNoConnection = 3,
        FailureCanNotSave = 4,
        FaulureTimeout = 5
    };
    using DownloadAndSaveCallback = std::function<void(DownloadAndSaveResult)>;

    S3(Cognito cognito, EndPoint::Region endpoint, std::string bucketName, int timeOut,
       std::string storageEndpoint = {});
    S3(const S3&) = delete;
    S3& operator=(const S3&) = delete;

    const engine::ObjectStorageClient& Client();

    // Returns at once; without network the callback has already run when it returns. An object past `maxBytes`
    // (0: the client's default ceiling) is not saved and reports FailureCanNotSave.
    void DownloadAndSave(const std::string& objetName, const std::string& savePath, DownloadAndSaveCallback callback,
                         std::int64_t maxBytes = 0);
    void Cancel();

    static DownloadAndSaveResult ResultOf(engine::DownloadStatus status);

    Cognito cognito;
    EndPoint::Region endpoint = EndPoint::Region::APNortheast1;
    int timeOut = 180;
    std::string S3BucketName;
    std::string storageEndpoint; // empty: the region's public endpoint
    DownloadAndSaveResult Result = DownloadAndSaveResult::None;
    std::string lastError; // why the last download failed, for the log; empty after a success
    bool cancelled = false;

private:
    std::optional<engine::ObjectStorageClient> _s3Client;
    std::shared_ptr<engine::ObjectDownload> _download;
};

} // namespace AWSHelper
