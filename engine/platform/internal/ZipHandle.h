#pragma once

#include <zip.h>

#include <string>

namespace engine
{

// Owns one open libzip archive.
class ZipHandle
{
public:
    ZipHandle() = default;
    ~ZipHandle() { Close(); }
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;

    // Read only, with the central directory checked against the entries. False with `error` set on failure.
    bool OpenForReading(const std::string& path, std::string& error);
    // A new archive replacing any file at `path`.
    bool Create(const std::string& path, std::string& error);
    // Writes a created archive out; the handle is closed either way.
    bool Commit(std::string& error);

    zip_t* Get() const { return _zip; }
    void Close();

private:
    zip_t* _zip = nullptr;
};

} // namespace engine
