/*
 * Resolves a URL to a local path and reads the file on a worker thread, publishing the outcome
 * through one atomic flag.
 */
#include "engine/platform/FileReadRequest.h"

#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"

namespace engine
{

std::shared_ptr<FileReadRequest> FileReadRequest::Start(std::string url)
{
    auto request = std::make_shared<FileReadRequest>(std::move(url));
    // The request outlives its thread: the destructor joins it.
    request->_worker = std::thread(
        [self = request.get()]
        {
            // Failed looks only at the error text, so a failed read without a message is given one
            // below.
            const std::string path = AppPaths::PathOfFileUrl(self->_url);
            if (path.empty())
                self->_error = "cannot read " + self->_url + ": only local file URLs and absolute paths are read";
            else if (!DataFiles::ReadAll(path, self->_bytes, self->_error) && self->_error.empty())
                self->_error = "cannot read " + path;
            // Must come last: the release store pairs with the acquire in IsDone and makes the
            // bytes and error visible.
            self->_done.store(true, std::memory_order_release);
        });
    return request;
}

// Dropping the last owner blocks until the read ends.
FileReadRequest::~FileReadRequest()
{
    if (_worker.joinable())
        _worker.join();
}

} // namespace engine
