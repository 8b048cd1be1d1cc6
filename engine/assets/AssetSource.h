#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Somewhere asset files come from: a folder of assets, or a mounted scene bundle. Paths are relative resource
// paths with '/' separators, already checked to stay inside the roots.
class AssetSource
{
public:
    virtual ~AssetSource() = default;
    virtual std::string Describe() const = 0; // for log lines
    virtual bool Exists(std::string_view path) const = 0;
    virtual bool Read(std::string_view path, std::string& bytes, std::string& error) const = 0;
    // Files directly and indirectly under a folder ("" for all), as resource paths, sorted.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
};

// A folder on disk.
class DirectorySource : public AssetSource
{
public:
    explicit DirectorySource(std::string root) : _root(std::move(root)) {}
    std::string Describe() const override { return _root; }
    bool Exists(std::string_view path) const override;
    bool Read(std::string_view path, std::string& bytes, std::string& error) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    const std::string& Root() const { return _root; }

private:
    std::string _root;
};

} // namespace engine
