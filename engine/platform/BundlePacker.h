#pragma once

#include <string>
#include <vector>

namespace engine
{

// What goes into one scene bundle: its name, its scenes and the assets they use, as resource paths under the
// assets folder. A path ending in '/' takes the whole folder.
struct BundleDefinition
{
    std::string name;
    std::vector<std::string> scenes;
    std::vector<std::string> files;
};

// Packs scene bundles at build time: a zip archive of the listed files and a manifest ("bundle.json").
class BundlePacker
{
public:
    // A definition file: {"name": "...", "scenes": ["scenes/Piano.json"], "files": ["sprites/piano/"]}.
    static bool ReadDefinition(const std::string& path, BundleDefinition& definition, std::string& error);
    // Writes the archive through a temporary file, so a failed pack leaves no half bundle.
    static bool Pack(const BundleDefinition& definition, const std::string& assetsRoot, const std::string& output,
                     std::string& error);
};

} // namespace engine
