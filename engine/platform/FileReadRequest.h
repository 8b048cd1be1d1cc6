#pragma once

#include "engine/runtime/Routine.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine
{

// Reads a whole local file (a file:// URL or an absolute path, such as one inside the package's streaming-assets
// folder) on a worker thread; a routine can wait for it. Bytes and error are valid once IsDone.
class FileReadRequest : public AsyncOperation
{
public:
    static std::shared_ptr<FileReadRequest> Start(std::string url);
    explicit FileReadRequest(std::string url) : _url(std::move(url)) {}
    ~FileReadRequest() override;
    FileReadRequest(const FileReadRequest&) = delete;
    FileReadRequest& operator=(const FileReadRequest&) = delete;

    bool IsDone() const override { return _done.load(std::memory_order_acquire); }
    bool Failed() const { return IsDone() && !_error.empty(); }
    const std::string& Bytes() const { return _bytes; }
    const std::string& Error() const { return _error; }
    const std::string& Url() const { return _url; }

private:
    std::string _url;
    std::string _bytes;
    std::string _error;
    std::atomic<bool> _done{false};
    std::thread _worker;
};

} // namespace engine
