/*
 * Works out where data, streaming assets and pictures live, and turns file URLs into local paths.
 * Each folder lookup goes from the most specific source to the most general: an override first,
 * then application settings or environment variables, then a default built from the home folder or
 * the executable's place. The overrides belong to the current Services and are shared between
 * threads, so they are touched only under g_mutex. The environment is read anew on each lookup
 * that gets that far.
 */
#include "engine/platform/AppPaths.h"

#include "engine/assets/AssetFiles.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Services.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

namespace engine
{

namespace
{

constexpr const char* APP_FOLDER = "zimbrel";

// Download and analytics workers ask for paths, so the overrides are read and set under this lock.
std::mutex g_mutex;

struct PathOverrides
{
    std::string dataDir;
    std::string streamingDir;
};

// The reference leads into shared state, so callers take g_mutex first and keep it for as long as
// they use the result.
PathOverrides& Overrides()
{
    return Services::Current().Get<PathOverrides>();
}

// An unset variable and an empty one both come back as an empty string, so callers need a single
// test.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeDir()
{
    // Without HOME the paths become relative to the working directory, for example
    // "./.local/share".
    const std::string home = Environment("HOME");
    return home.empty() ? "." : home;
}

} // namespace

std::string AppPaths::PathOfFileUrl(std::string_view url)
{
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) == scheme)
        url.remove_prefix(scheme.size());
    else if (url.find("://") != std::string_view::npos)
        return {};
    if (url.empty() || url.front() != '/')
        return {};
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i)
    {
        unsigned byte = 0;
        const char* digits = url.data() + i + 1;
        // A '%' counts as an escape only when two hex digits follow, so "/a%20b" gives "/a b"
        // while "/a%zz" and a trailing "%4" stay as written. from_chars may stop after one digit,
        // hence the check that it consumed both.
        if (url[i] == '%' && i + 2 < url.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2)
        {
            path += static_cast<char>(byte);
            i += 2;
        }
        else
            path += url[i];
    }
    // "%00" decodes to a zero byte, at which C file calls would cut the path short, so such a path
    // is refused.
    if (path.find('\0') != std::string::npos)
        return {};
    return path;
}

std::string AppPaths::DataDir()
{
    {
        // The block limits the lock to the overrides. The returned string is copied before the
        // lock is released.
        const std::lock_guard lock(g_mutex);
        if (!Overrides().dataDir.empty())
            return Overrides().dataDir;
    }
    if (const Application* app = Application::CurrentOrNull(); app && !app->Settings().dataDir.empty())
        return app->Settings().dataDir;
    std::string base = Environment("XDG_DATA_HOME");
    // A relative XDG path is invalid by the standard and is ignored.
    if (base.empty() || base.front() != '/')
        base = HomeDir() + "/.local/share";
    // Only this default gets the application's folder name appended; an override or a settings
    // value is returned as it is.
    return base + "/" + APP_FOLDER;
}

std::string AppPaths::StreamingAssetsDir()
{
    {
        const std::lock_guard lock(g_mutex);
        if (!Overrides().streamingDir.empty())
            return Overrides().streamingDir;
    }
    if (std::string env = Environment("ZIMBREL_STREAMING_ASSETS"); !env.empty())
        return env;
    // An installed package and a build tree both keep it beside the executable.
    std::error_code ec;
    // On Linux this link names the running executable. If it can't be read, ec is set and the
    // assets folder decides instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "StreamingAssets", ec))
        return (exe.parent_path() / "StreamingAssets").string();
    // With a root of "/src/assets" this gives "/src/StreamingAssets". The folder is not checked
    // for existence here.
    const std::filesystem::path assets(AssetFiles::BuiltInRoot());
    return (assets.parent_path() / "StreamingAssets").string();
}

std::string AppPaths::PicturesDir()
{
    {
        const std::lock_guard lock(g_mutex);
        if (!Overrides().dataDir.empty())
            return Overrides().dataDir + "/Pictures";
    }
    if (const Application* app = Application::CurrentOrNull(); app && !app->Settings().dataDir.empty())
        return app->Settings().dataDir + "/Pictures";
    if (std::string pictures = Environment("XDG_PICTURES_DIR"); !pictures.empty() && pictures.front() == '/')
        return pictures;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/')
        config = HomeDir() + "/.config";
    if (std::string pictures = UserDirsEntry(config + "/user-dirs.dirs", "XDG_PICTURES_DIR", HomeDir());
        !pictures.empty())
        return pictures;
    return HomeDir() + "/Pictures";
}

std::string AppPaths::UserDirsEntry(const std::string& file, std::string_view name, const std::string& home)
{
    // The desktop writes lines of the form XDG_PICTURES_DIR="$HOME/Pictures": a quoted absolute path or one
    // relative to $HOME, with no other expansion.
    std::ifstream in(file);
    // The match starts at the first character of the line, so lines commented out with '#' are
    // passed over.
    const std::string prefix = std::string(name) + "=\"";
    for (std::string line; std::getline(in, line);)
    {
        // A line holding just the prefix also ends in a quote, but that is the opening one.
        // Requiring one more character keeps the length below from wrapping around.
        if (!line.starts_with(prefix) || line.size() < prefix.size() + 1 || line.back() != '"')
            continue;
        // For XDG_PICTURES_DIR="$HOME/Pictures" the prefix takes 18 of 33 characters and the
        // closing quote one, which leaves the 14 of the value.
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME"))
            value = home + value.substr(5);
        else if (value.empty() || value.front() != '/')
            continue;
        // "$HOME/" alone means the desktop has no such folder.
        if (value == home || value == home + "/")
            return {};
        return value;
    }
    // A file that can't be opened ends up here too, as the first getline fails; PicturesDir then
    // uses its own default.
    return {};
}

void AppPaths::OverrideDataDir(std::string path)
{
    const std::lock_guard lock(g_mutex);
    Overrides().dataDir = std::move(path);
}

void AppPaths::OverrideStreamingAssetsDir(std::string path)
{
    const std::lock_guard lock(g_mutex);
    Overrides().streamingDir = std::move(path);
}

} // namespace engine
