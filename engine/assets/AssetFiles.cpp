/*
 * Turns resource paths into file contents by asking a shared, ordered list of sources. Lookups
 * check the path's text first, then walk a copy of the list taken under the mutex, so file access
 * happens outside the lock. The built-in folder joins the list on first need, not at start-up.
 * Directory sources check again after links are resolved, since the text check alone cannot see
 * where a link leads.
 */
#include "engine/assets/AssetFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace engine
{
namespace
{

namespace fs = std::filesystem;

// The mutex guards both the list and the flag. The flag, not an empty list, tells whether the
// built-in folder was added, so a list emptied by Unmount stays empty.
struct Mounts
{
    std::mutex mutex;
    std::vector<std::shared_ptr<AssetSource>> sources;
    bool initialised = false;
};

Mounts& State()
{
    static Mounts mounts;
    return mounts;
}

std::vector<std::shared_ptr<AssetSource>> Snapshot()
{
    Mounts& m = State();
    std::lock_guard lock(m.mutex);
    if (!m.initialised)
    {
        m.sources.push_back(std::make_shared<DirectorySource>(AssetFiles::BuiltInRoot()));
        m.initialised = true;
    }
    // A copy: its shared pointers keep a source alive for the caller even if another thread
    // unmounts it meanwhile.
    return m.sources;
}

} // namespace

bool AssetFiles::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // For "a/../b" the parts are "a", then "..", which is refused. After the last part end equals
    // the size, so start passes it and the loop ends.
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

void AssetFiles::Mount(std::shared_ptr<AssetSource> source, bool first)
{
    // Adds the built-in folder first, so the new source is placed relative to it. It must come
    // before the lock, because Snapshot takes the same non-recursive mutex.
    Snapshot();
    Mounts& m = State();
    std::lock_guard lock(m.mutex);
    if (first)
        m.sources.insert(m.sources.begin(), std::move(source));
    else
        m.sources.push_back(std::move(source));
}

void AssetFiles::Unmount(const AssetSource& source)
{
    Mounts& m = State();
    std::lock_guard lock(m.mutex);
    std::erase_if(m.sources, [&](const auto& s) { return s.get() == &source; });
}

void AssetFiles::ResetToDefault()
{
    Mounts& m = State();
    std::lock_guard lock(m.mutex);
    m.sources.clear();
    // The next Snapshot works out BuiltInRoot again, so a changed environment variable takes
    // effect then.
    m.initialised = false;
}

std::vector<std::shared_ptr<AssetSource>> AssetFiles::Sources()
{
    return Snapshot();
}

bool AssetFiles::Exists(std::string_view path)
{
    if (!IsSafePath(path))
        return false;
    for (const auto& source : Snapshot())
        if (source->Exists(path))
            return true;
    return false;
}

bool AssetFiles::Read(std::string_view path, std::string& bytes, std::string& error)
{
    if (!IsSafePath(path))
    {
        error = "resource path '" + std::string(path) + "' leaves the asset roots";
        return false;
    }
    // The first source that has the path decides: if its read fails, later sources are not tried.
    for (const auto& source : Snapshot())
        if (source->Exists(path))
            return source->Read(path, bytes, error);
    error = "no asset " + std::string(path);
    return false;
}

std::vector<std::string> AssetFiles::List(std::string_view folder)
{
    // The set both sorts the paths and drops those that several sources share.
    std::set<std::string> all;
    if (!folder.empty() && !IsSafePath(folder))
        return {};
    for (const auto& source : Snapshot())
        for (std::string& p : source->List(folder))
            all.insert(std::move(p));
    return {all.begin(), all.end()};
}

std::string AssetFiles::BuiltInRoot()
{
    if (const char* env = std::getenv("ZIMBREL_ASSETS"); env && *env)
        return env;
    // Beside the executable or in a folder above it (a build tree inside the project), whatever the working folder;
    // each probe has its own error so a missing folder does not end the walk.
    const auto holdsAssets = [](const fs::path& dir)
    {
        std::error_code ec;
        return fs::is_regular_file(dir / "assets" / "BuildList.json", ec);
    };
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path())
        {
            if (holdsAssets(dir))
                return (dir / "assets").string();
            // The parent of the root path is the root itself, so without this stop the walk would
            // not end.
            if (dir == dir.root_path())
                break;
        }
    return "assets";
}

bool DirectorySource::Exists(std::string_view path) const
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(_root) / fs::path(path), ec);
}

bool DirectorySource::Read(std::string_view path, std::string& bytes, std::string& error) const
{
    const fs::path full = fs::path(_root) / fs::path(path);
    // The text of the path stays inside the root, but a link on the way may still point out of it.
    std::error_code ec;
    const fs::path resolved = fs::canonical(full, ec);
    const fs::path root = fs::canonical(_root, ec);
    // Compares whole path components, not characters: with root /a/assets, /a/assets2/x differs at
    // the second component and is refused. A path that cannot be resolved comes back empty and is
    // refused as well.
    const auto [rootEnd, resolvedAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (ec || rootEnd != root.end())
    {
        error = "resource path '" + std::string(path) + "' leaves the asset root " + _root +
                (ec ? "" : " (it resolves to " + resolved.string() + ")");
        return false;
    }
    std::ifstream in(resolved, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + full.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = std::move(buffer).str();
    return true;
}

std::vector<std::string> DirectorySource::List(std::string_view folder) const
{
    std::vector<std::string> out;
    const fs::path base(_root);
    std::error_code ec;
    const fs::path start = folder.empty() ? base : base / fs::path(folder);
    if (!fs::is_directory(start, ec))
        return out;
    for (auto it = fs::recursive_directory_iterator(start, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            out.push_back(fs::relative(it->path(), base, ec).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
