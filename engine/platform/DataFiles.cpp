/*
 * Reads, writes, lists and retires whole files, reporting failure through return values and an
 * error text. A write runs in a fixed order: create the folder, fill a temporary file, flush it,
 * close it, rename it over the target and flush the folder. Changing that order would lose the
 * guarantee that a crash leaves either the old content or the new. SetAside moves a file out of
 * the way and thins out earlier ones. The only shared state is the test switch that stops writes
 * before the rename.
 */
#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

// Holds for the whole process and stays on until switched off; it is atomic because writes may run
// on other threads.
std::atomic<bool> g_interruptBeforeRename{false};

// Reads errno, so it has to be called before another system call can change it.
std::string SystemError(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// One write call may take only part of the data: if 4 of 10 bytes go out, the view shrinks to the
// other 6 and the loop goes on. A call interrupted by a signal is repeated.
bool WriteFully(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder)
{
    // A bare file name has an empty parent path, which stands for the working directory. Failures
    // are ignored, as the new file is already in place by then.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string DataFiles::TemporaryPath(const std::string& path)
{
    return path + ".tmp";
}

void DataFiles::SimulateInterruptionBeforeRename(bool interrupt)
{
    g_interruptBeforeRename = interrupt;
}

bool DataFiles::WriteAll(const std::string& path, std::string_view bytes, std::string& error)
{
    const fs::path target(path);
    // Catches an empty path and one ending in a slash, such as "saves/", before any folder is
    // created.
    if (target.filename().empty())
    {
        error = "cannot write " + path + ": not a file path";
        return false;
    }
    if (target.has_parent_path() && !CreateFolder(target.parent_path().string(), error))
        return false;

    const std::string temporary = TemporaryPath(path);
    // O_TRUNC empties a temporary file left by an interrupted write, and O_CLOEXEC keeps the
    // descriptor from programs started meanwhile.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = SystemError("cannot create", temporary);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    const bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    if (!written)
        error = SystemError("cannot write", temporary);
    // The descriptor is closed on either outcome, since close comes first in the condition. Its
    // error is reported only if writing succeeded, so the earlier cause is kept.
    if (::close(fd) != 0 && written)
    {
        error = SystemError("cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!written)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    // Leaves the temporary file behind on purpose, as a dead process would; the target keeps its
    // old content.
    if (g_interruptBeforeRename)
    {
        error = "write of " + path + " interrupted before its rename";
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = SystemError("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool DataFiles::ReadAll(const std::string& path, std::string& bytes, std::string& error)
{
    std::error_code ec;
    // Folders are turned away here as well, because opening one as a stream may succeed on Linux.
    if (!fs::is_regular_file(path, ec))
    {
        error = "cannot read " + path + ": no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = SystemError("cannot open", path);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        error = "cannot read " + path;
        bytes.clear();
        return false;
    }
    return true;
}

bool DataFiles::Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool DataFiles::CreateFolder(const std::string& path, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec))
    {
        error = "cannot create folder " + path + ": " + (ec ? ec.message() : "a file is in the way");
        return false;
    }
    return true;
}

std::vector<std::string> DataFiles::ListFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    // A missing or unreadable folder sets ec at once and gives an empty list. Subfolders are not
    // entered.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool DataFiles::Delete(const std::string& path, std::string& error)
{
    std::error_code ec;
    // Removing a path that doesn't exist sets no error, so ec alone tells whether the deletion
    // failed.
    fs::remove(path, ec);
    if (ec)
    {
        error = "cannot delete " + path + ": " + ec.message();
        return false;
    }
    return true;
}

std::string DataFiles::SetAside(const std::string& path, std::string_view stamp, std::string& error, int keep)
{
    const std::string prefix = path + ".unreadable-";
    std::string aside = prefix + std::string(stamp);
    std::error_code ec;
    // If the name for a stamp is taken, "-2" is tried, then "-3" and so on, so the rename never
    // lands on an earlier file found here.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = prefix + std::string(stamp) + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0)
    {
        error = SystemError("cannot set aside", path);
        return {};
    }
    const fs::path target(path);
    std::vector<std::string> kept;
    for (const std::string& file : ListFiles(target.has_parent_path() ? target.parent_path().string() : "."))
        if (file.starts_with(prefix))
            kept.push_back(file);
    // Stamps are written largest unit first, so the names sort oldest first.
    std::sort(kept.begin(), kept.end());
    // With 5 names and a `keep` of 3, the indexes 0 and 1 pass the test and the two oldest go. A
    // negative `keep` deletes nothing, and the file just set aside is spared even when `keep` is
    // 0.
    for (std::size_t i = 0; keep >= 0 && i + static_cast<std::size_t>(keep) < kept.size(); ++i)
        if (kept[i] != aside)
            fs::remove(kept[i], ec);
    return aside;
}

} // namespace engine
