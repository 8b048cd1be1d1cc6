/*
 * Downloads a stored object into a local file and reduces the final status to one result code.
 * DownloadAndSave takes its client from Client, which builds it from the settings on first use.
 * The early exit and the normal completion both end in the same finish function, which records the
 * outcome and then calls back. Cancelling is permanent: the flag is never cleared, so a later
 * download reports Cancelled without starting.
 */
#include "core/cloud/S3.h"

#include "engine/runtime/Log.h"

namespace AWSHelper
{

S3::S3(Cognito cognito_, EndPoint::Region endpoint_, std::string bucketName, int timeOut_, std::string storageEndpoint_)
    : cognito(std::move(cognito_)), endpoint(endpoint_), timeOut(timeOut_), S3BucketName(std::move(bucketName)),
      storageEndpoint(std::move(storageEndpoint_))
{
}

const engine::ObjectStorageClient& S3::Client()
{
    // The settings are read when the client is built, so changing the bucket, region or endpoint
    // afterwards has no effect until Cancel drops the client.
    if (!_s3Client)
    {
        engine::ObjectStorageConfig config = cognito.Credentials();
        config.region = EndPoint::NameOf(endpoint);
        config.bucket = S3BucketName;
        config.storageEndpoint = storageEndpoint;
        _s3Client.emplace(std::move(config));
    }
    return *_s3Client;
}

S3::DownloadAndSaveResult S3::ResultOf(engine::DownloadStatus status)
{
    switch (status)
    {
    case engine::DownloadStatus::Succeeded:
        return DownloadAndSaveResult::Success;
    case engine::DownloadStatus::Cancelled:
        return DownloadAndSaveResult::Cancelled;
    case engine::DownloadStatus::Offline:
        return DownloadAndSaveResult::FailureNoConnection;
    case engine::DownloadStatus::TimedOut:
        return DownloadAndSaveResult::FaulureTimeout;
    // Both end in the general failure code below, as does a status that matches no case.
    case engine::DownloadStatus::Failed:
    case engine::DownloadStatus::Running:
        break;
    }
    return DownloadAndSaveResult::FailureCanNotSave;
}

void S3::DownloadAndSave(const std::string& objetName, const std::string& savePath, DownloadAndSaveCallback callback,
                         std::int64_t maxBytes)
{
    // Result and lastError are written before the callback runs, so the callback can read them or
    // start another download. Capturing this relies on a destroyed S3 cancelling its download
    // without calling back.
    const auto finish = [this, callback = std::move(callback)](DownloadAndSaveResult result, std::string error)
    {
        Result = result;
        lastError = std::move(error);
        if (callback)
            callback(result);
    };
    // The callback runs inside this call, so whatever it uses must be ready before DownloadAndSave
    // is called.
    if (cancelled)
    {
        finish(DownloadAndSaveResult::Cancelled, "the download was cancelled");
        return;
    }
    engine::Log::Info("srcpath:" + objetName + " destpath:" + savePath);
    // A later download replaces the earlier one, which is then cancelled without calling back.
    _download = Client().Download(
        objetName, savePath, static_cast<double>(timeOut),
        [finish](const engine::ObjectDownload& download)
        {
            // The callback may start the next download, which releases this one.
            const auto keep = download.shared_from_this();
            if (download.Status() == engine::DownloadStatus::Failed)
                engine::Log::Warning("download of " + download.Key() + " failed: " + download.Error());
            finish(ResultOf(download.Status()), download.Error());
        },
        maxBytes);
}

void S3::Cancel()
{
    cancelled = true;
    // The running download, if any, still reports Cancelled once its worker has stopped.
    if (_download)
        _download->Cancel();
    _s3Client.reset();
}

} // namespace AWSHelper
