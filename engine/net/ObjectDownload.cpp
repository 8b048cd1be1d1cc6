/*
 * Carries a transfer's outcome from a worker thread to the main thread. Start runs the work and
 * posts its result to MainThreadQueue, and Finish then publishes it and calls the completion.
 */
#include "engine/net/ObjectDownload.h"

#include "engine/platform/MainThreadQueue.h"

namespace engine
{

const char* DownloadStatusName(DownloadStatus status)
{
    switch (status)
    {
    case DownloadStatus::Running:
        return "Running";
    case DownloadStatus::Succeeded:
        return "Succeeded";
    case DownloadStatus::Failed:
        return "Failed";
    case DownloadStatus::TimedOut:
        return "TimedOut";
    case DownloadStatus::Cancelled:
        return "Cancelled";
    case DownloadStatus::Offline:
        return "Offline";
    }
    return "Unknown";
}

ObjectDownload::ObjectDownload(std::string key, std::string destination, Completion completion)
    : _key(std::move(key)), _destination(std::move(destination)), _completion(std::move(completion))
{
}

ObjectDownload::~ObjectDownload()
{
    // Set before the join, so work that polls CancelRequested can end early instead of holding up
    // the destructor.
    _cancel = true;
    if (_worker.joinable())
        _worker.join();
}

void ObjectDownload::Start(std::function<Outcome(ObjectDownload&)> work)
{
    // A queued outcome must not keep the object alive: if the last reference goes first, lock
    // fails and the completion does not run.
    std::weak_ptr<ObjectDownload> weak = weak_from_this();
    _worker = std::thread(
        [this, weak, work = std::move(work)]
        {
            // The object outlives this thread: its destructor joins it.
            Outcome outcome = work(*this);
            MainThreadQueue::Post(
                [weak, outcome = std::move(outcome)]() mutable
                {
                    if (auto self = weak.lock())
                        self->Finish(std::move(outcome));
                });
        });
}

void ObjectDownload::Finish(Outcome outcome)
{
    // The first final outcome wins; a second call changes nothing and does not repeat the
    // completion.
    if (_status != DownloadStatus::Running)
        return;
    _error = std::move(outcome.error);
    _httpStatus = outcome.httpStatus;
    _status = outcome.status;
    if (_completion)
        _completion(*this);
}

} // namespace engine
