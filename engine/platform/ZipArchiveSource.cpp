/*
 * Serves the files of a zip archive by name. Open indexes the entry names once, and Exists and
 * List answer from that map without a lock because it does not change afterwards. Read finds the
 * entry's index there, then unpacks it under _mutex, since all readers share one libzip handle.
 */
#include "engine/platform/ZipArchiveSource.h"

#include "ZipHandle.h"

#include "engine/assets/AssetFiles.h"

namespace engine
{

// Defined here because unique_ptr needs the complete ZipHandle to delete it, and the header only
// declares that class.
ZipArchiveSource::~ZipArchiveSource() = default;

std::shared_ptr<ZipArchiveSource> ZipArchiveSource::Open(const std::string& path, std::string& error)
{
    std::shared_ptr<ZipArchiveSource> source(new ZipArchiveSource());
    source->_path = path;
    source->_zip = std::make_unique<ZipHandle>();
    if (!source->_zip->OpenForReading(path, error))
        return nullptr;
    zip_t* zip = source->_zip->Get();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        // Folder entries and names that would leave the roots are never served.
        if (!name || !AssetFiles::IsSafePath(name) || std::string_view(name).back() == '/')
            continue;
        source->_entries.emplace(name, static_cast<std::uint64_t>(i));
    }
    return source;
}

bool ZipArchiveSource::Exists(std::string_view path) const
{
    return _entries.find(path) != _entries.end();
}

bool ZipArchiveSource::Read(std::string_view path, std::string& bytes, std::string& error) const
{
    const auto entry = _entries.find(path);
    if (entry == _entries.end())
    {
        error = _path + " has no file " + std::string(path);
        return false;
    }
    const std::lock_guard lock(_mutex);
    zip_t* zip = _zip->Get();
    zip_stat_t stat;
    // The stated size must be present and at most 32 << 20 = 33,554,432 bytes, as it sets the
    // buffer's length before anything is unpacked.
    if (zip_stat_index(zip, entry->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > MAX_ENTRY_BYTES)
    {
        error = _path + ": " + std::string(path) + " is damaged or too large";
        return false;
    }
    zip_file_t* file = zip_fopen_index(zip, entry->second, 0);
    if (!file)
    {
        error = _path + ": cannot open " + std::string(path) + ": " + zip_strerror(zip);
        return false;
    }
    bytes.resize(stat.size);
    zip_int64_t total = 0;
    // zip_fread may return less than asked. An early end or an error leaves `total` short, which
    // fails the check below.
    while (total < static_cast<zip_int64_t>(stat.size))
    {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, stat.size - static_cast<zip_uint64_t>(total));
        if (n <= 0)
            break;
        total += n;
    }
    // Reading to the end is what makes libzip check the entry's CRC.
    char probe = 0;
    // The extra read must return 0; a 1 would mean that the entry holds more than its stated size.
    const bool ok = total == static_cast<zip_int64_t>(stat.size) && zip_fread(file, &probe, 1) == 0;
    // The message belongs to `file`, so it is copied before zip_fclose frees it.
    if (!ok)
        error = _path + ": " + std::string(path) + " is damaged: " + zip_file_strerror(file);
    zip_fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

std::vector<std::string> ZipArchiveSource::List(std::string_view folder) const
{
    std::string prefix(folder);
    // The slash keeps "art" from matching "artwork/a.png". An empty folder stays an empty prefix
    // and lists every entry.
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    std::vector<std::string> files;
    for (const auto& [name, index] : _entries)
        if (name.rfind(prefix, 0) == 0)
            files.push_back(name);
    return files;
}

} // namespace engine
