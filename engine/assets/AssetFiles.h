#pragma once

#include "engine/assets/AssetSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The ordered list of asset sources; the first that has a path wins. Starts with the built-in assets folder.
class AssetFiles
{
public:
    // A resource path that is empty, absolute, or would leave the roots ("..", "\\", a drive) is refused.
    static bool IsSafePath(std::string_view path);

    static void Mount(std::shared_ptr<AssetSource> source, bool first = true);
    static void Unmount(const AssetSource& source);
    static void ResetToDefault(); // only the built-in folder
    static std::vector<std::shared_ptr<AssetSource>> Sources();

    static bool Exists(std::string_view path);
    static bool Read(std::string_view path, std::string& bytes, std::string& error);
    static std::vector<std::string> List(std::string_view folder); // union over the sources, sorted, unique

    // The built-in folder: $ZIMBREL_ASSETS, else the assets holding a build list beside the executable or in a
    // folder above it, else ./assets.
    static std::string BuiltInRoot();
};

} // namespace engine
