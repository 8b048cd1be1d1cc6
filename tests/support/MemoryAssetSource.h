/*
 * Serves assets from an ordered map of path to contents that a test fills directly through
 * `files`.
 */
#pragma once

#include "engine/assets/AssetSource.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Asset files held in memory by path, to mount over the others.
class MemoryAssetSource : public engine::AssetSource
{
public:
    // The transparent comparator lets a string_view be looked up without first building a
    // std::string.
    std::map<std::string, std::string, std::less<>> files;

    std::string Describe() const override { return "memory"; }
    bool Exists(std::string_view path) const override { return files.find(path) != files.end(); }
    bool Read(std::string_view path, std::string& bytes, std::string& error) const override
    {
        const auto it = files.find(path);
        if (it == files.end())
            return error = "missing", false;
        bytes = it->second;
        return true;
    }
    // Matches by plain text prefix, so "bike" would also list "bikes/a.json"; paths come out in
    // the map's sorted order, from subfolders too.
    std::vector<std::string> List(std::string_view folder) const override
    {
        std::vector<std::string> out;
        for (const auto& [path, bytes] : files)
            if (path.starts_with(folder))
                out.push_back(path);
        return out;
    }
};
