#pragma once

#include <string>
#include <string_view>

namespace engine
{

// Where the application keeps its files.
class AppPaths
{
public:
    // The private data folder: --data-dir when given, else $XDG_DATA_HOME/zimbrel (~/.local/share/zimbrel).
    static std::string DataDir();
    // The package's streaming-assets folder: $ZIMBREL_STREAMING_ASSETS, else "StreamingAssets" beside the
    // executable, else beside the assets folder.
    static std::string StreamingAssetsDir();
    // Where saved pictures go: "Pictures" in the data folder when one was given (--data-dir, or a test's), so such
    // runs never write into a home folder; else the user's pictures folder: $XDG_PICTURES_DIR, else the entry of the
    // desktop's user-dirs file ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
    static std::string PicturesDir();
    // The absolute folder a user-dirs file gives for `name` ("XDG_PICTURES_DIR"), $HOME expanded; empty when the
    // file has no usable entry.
    static std::string UserDirsEntry(const std::string& file, std::string_view name, const std::string& home);

    // The local path of a file:// URL (percent-escapes decoded) or of an absolute path; empty for anything else.
    static std::string PathOfFileUrl(std::string_view url);

    // Tests point these at fresh folders, for the running application (see Services); an empty text goes back to
    // the default.
    static void OverrideDataDir(std::string path);
    static void OverrideStreamingAssetsDir(std::string path);
};

} // namespace engine
