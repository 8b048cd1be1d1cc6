#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The authored, ordered table of sorting layer names (settings/SortingLayers.json): renderers on a later layer
// are drawn over those on an earlier one. "Default" is always present.
class SortingLayers
{
public:
    static constexpr const char* FILE = "settings/SortingLayers.json";
    static constexpr const char* DEFAULT = "Default";

    // Position of a layer in the table; an unknown name warns once and sorts as "Default".
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names); // adds "Default" first when missing
    // Reads the table from the asset roots; on a missing or bad file logs why and keeps only "Default".
    static void Load();
    static void Unload(); // the next use loads again
};

} // namespace engine
