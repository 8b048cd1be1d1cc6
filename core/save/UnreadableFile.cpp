/*
 * Remembers which files a reader could not read whole, and moves such a file aside under a
 * time-stamped name when a writer is about to replace it. The marks live in memory only, so Mark
 * and SetAsideIfMarked must meet within one run, under the same path string.
 */
#include "core/save/UnreadableFile.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/DeviceClock.h"
#include "engine/runtime/Log.h"

#include <set>

namespace
{
// Main thread only, as every read and write of the player's files.
std::set<std::string>& Marked()
{
    static std::set<std::string> marked;
    return marked;
}
} // namespace

void UnreadableFile::Mark(const std::string& path)
{
    Marked().insert(path);
}

void UnreadableFile::SetAsideIfMarked(const std::string& path, const std::string& what)
{
    // Erasing the mark comes first, so it is used up even when the file is gone or setting it
    // aside fails.
    if (Marked().erase(path) == 0 || !engine::DataFiles::Exists(path))
        return;
    std::string error;
    const std::string stamp = engine::DeviceClock::Format(engine::DeviceClock::Now(), "yyyyMMddHHmmss");
    const std::string aside = engine::DataFiles::SetAside(path, stamp, error);
    if (aside.empty())
        engine::Log::Error(what + " " + path + " could not be read and " + error + "; it is replaced");
    else
        engine::Log::Error(what + " " + path + " could not be read; kept as " + aside + " and replaced by a new one");
}
