#pragma once

#include "engine/assets/AssetSource.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{

class ZipHandle;

// The files of a zip archive as an asset source; entry names are resource paths. Safe to read from any thread.
class ZipArchiveSource : public AssetSource
{
public:
    // Entries whose stated size is larger than this are refused rather than read into memory, and no entry
    // expands past its stated size. A scene bundle's largest file is a scene or a picture of a few megabytes.
    static constexpr std::uint64_t MAX_ENTRY_BYTES = 32ull << 20;

    ~ZipArchiveSource() override;

    // Opens and checks the archive; null with `error` set when it is missing or damaged.
    static std::shared_ptr<ZipArchiveSource> Open(const std::string& path, std::string& error);

    std::string Describe() const override { return _path; }
    bool Exists(std::string_view path) const override;
    bool Read(std::string_view path, std::string& bytes, std::string& error) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    ZipArchiveSource() = default;

    std::string _path;
    std::unique_ptr<ZipHandle> _zip;
    std::map<std::string, std::uint64_t, std::less<>> _entries; // resource path -> entry index
    mutable std::mutex _mutex;                                  // libzip handles are not shared between threads
};

} // namespace engine
