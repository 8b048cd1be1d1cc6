#pragma once

#include <string>

// The player's files that could not be read whole in this run: each is kept aside, stamped with the local time,
// before the first write replaces it, so nothing the child made is lost to a damaged or foreign file.
class UnreadableFile
{
public:
    // Called by a reader that had to drop the file or part of it.
    static void Mark(const std::string& path);
    // Called by a writer just before it replaces the file: sets a marked file aside once and logs one error naming
    // both files (`what` names the kind of file). Does nothing for a file that was read whole.
    static void SetAsideIfMarked(const std::string& path, const std::string& what);
};
