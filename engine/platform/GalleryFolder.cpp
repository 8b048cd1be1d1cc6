/*
 * Stores image bytes in an album folder without reusing a name that exists, creating the folder
 * when needed. Each failure returns an empty path.
 */
#include "engine/platform/GalleryFolder.h"

#include "engine/platform/DataFiles.h"

#include <filesystem>

namespace engine
{

namespace fs = std::filesystem;

namespace
{
constexpr int MAX_SUFFIX = 9999;
} // namespace

// Keeps both names from leading out of the root folder. The explicit length 3 brings the NUL
// character into the forbidden set.
bool GalleryFolder::IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string GalleryFolder::Save(std::string_view bytes, std::string_view album, std::string_view fileName,
                                std::string& error) const
{
    if (!IsPlainName(album) || !IsPlainName(fileName))
    {
        error = "gallery album \"" + std::string(album) + "\" and file name \"" + std::string(fileName) +
                "\" must be plain names";
        return {};
    }
    const fs::path folder = fs::path(_root) / std::string(album);
    if (!DataFiles::CreateFolder(folder.string(), error))
        return {};
    const fs::path name{std::string(fileName)};
    fs::path target = folder / name;
    // Tries the plain name first, then "a (1).png" up to "a (9999).png", and gives up when that is
    // taken too.
    for (int n = 1; DataFiles::Exists(target.string()); ++n)
    {
        if (n > MAX_SUFFIX)
        {
            error = "gallery album " + folder.string() + " has no free name for " + std::string(fileName);
            return {};
        }
        // Built from the original name each time, so suffixes do not pile up.
        target = folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
    }
    if (!DataFiles::WriteAll(target.string(), bytes, error))
        return {};
    return target.string();
}

} // namespace engine
