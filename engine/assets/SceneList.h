#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The build list: every scene the application can load by index or name, read from "BuildList.json" of the
// assets ({"scenes": ["Splash", "Top", ...]}); scene NAME's file is "Scenes/NAME.json".
class SceneList
{
public:
    static constexpr const char* FILE = "BuildList.json";

    struct Entry
    {
        std::string name;
        std::string path;
    };

    // False with the reason when the list is missing or bad; the list is then empty.
    bool Load(std::string& error);
    bool Parse(std::string_view bytes, std::string& error);

    int Count() const { return static_cast<int>(_entries.size()); }
    const Entry* At(int index) const;
    int IndexOf(std::string_view name) const; // -1 when absent
    static std::string PathOf(std::string_view name);

private:
    std::vector<Entry> _entries;
};

} // namespace engine
