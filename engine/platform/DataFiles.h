#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Whole-file reads and writes of the system's own files. Every write goes to a temporary file in the same folder,
// is flushed to the disk and then renamed over the old file, so a crash or a full disk never leaves a half file.
class DataFiles
{
public:
    // Creates missing folders on the way. On failure the old file is untouched and `error` names the path.
    static bool WriteAll(const std::string& path, std::string_view bytes, std::string& error);
    static bool ReadAll(const std::string& path, std::string& bytes, std::string& error);

    static bool Exists(const std::string& path);
    static bool CreateFolder(const std::string& path, std::string& error); // with its parents; true if it exists
    static std::vector<std::string> ListFiles(const std::string& folder);  // full paths of regular files, sorted
    static bool Delete(const std::string& path, std::string& error);       // true when gone (or never there)

    // Renames a file that could not be read to "<path>.unreadable-<stamp>" (a number added if that is taken) so a
    // new file can take its place, and deletes the oldest of those beyond `keep`. The new name, or empty with
    // `error` set.
    static std::string SetAside(const std::string& path, std::string_view stamp, std::string& error, int keep = 3);

    // The temporary file beside `path` that a write goes through.
    static std::string TemporaryPath(const std::string& path);

    // For tests: the next writes stop after the temporary file is complete, as if the process died there.
    static void SimulateInterruptionBeforeRename(bool interrupt);
};

} // namespace engine
