#pragma once

#include "engine/runtime/Routine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine
{

enum class DownloadStatus
{
    Running,
    Succeeded,
    Failed, // HTTP error, cut transfer, bad answer, unwritable file
    TimedOut,
    Cancelled,
    Offline
};

const char* DownloadStatusName(DownloadStatus status);

// One object of a bucket on its way to a file. The worker thread does the transfer; the outcome becomes visible,
// and the completion runs, on the main thread when MainThreadQueue is pumped. The destination file exists only
// after a complete download. Dropping the last reference cancels the transfer and waits for its thread.
class ObjectDownload : public AsyncOperation, public std::enable_shared_from_this<ObjectDownload>
{
public:
    using Completion = std::function<void(const ObjectDownload&)>;

    ObjectDownload(std::string key, std::string destination, Completion completion);
    ~ObjectDownload() override;
    ObjectDownload(const ObjectDownload&) = delete;
    ObjectDownload& operator=(const ObjectDownload&) = delete;

    bool IsDone() const override { return _status != DownloadStatus::Running; }
    void Cancel() { _cancel = true; }

    DownloadStatus Status() const { return _status; }
    const std::string& Error() const { return _error; }
    long HttpStatus() const { return _httpStatus; }
    const std::string& Key() const { return _key; }
    const std::string& Destination() const { return _destination; }
    std::int64_t BytesReceived() const { return _received; } // any thread, while running

    // Used by the client: run `work` on a worker thread, then deliver its outcome on the main thread.
    struct Outcome
    {
        DownloadStatus status = DownloadStatus::Failed;
        std::string error;
        long httpStatus = 0;
    };
    void Start(std::function<Outcome(ObjectDownload&)> work);
    void Finish(Outcome outcome); // main thread
    bool CancelRequested() const { return _cancel; }
    void AddReceived(std::int64_t bytes) { _received += bytes; }

private:
    std::string _key;
    std::string _destination;
    Completion _completion;
    DownloadStatus _status = DownloadStatus::Running;
    std::string _error;
    long _httpStatus = 0;
    std::atomic<bool> _cancel{false};
    std::atomic<std::int64_t> _received{0};
    std::thread _worker;
};

} // namespace engine
