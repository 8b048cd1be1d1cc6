#pragma once

#include <string>
#include <string_view>

namespace engine
{

// A gallery kept as folders of albums under one root (the user's pictures folder on a desktop).
class GalleryFolder
{
public:
    explicit GalleryFolder(std::string root) : _root(std::move(root)) {}

    // Writes the bytes as <root>/<album>/<fileName>, or "<stem> (N)<ext>" when that name is taken. Album and
    // file name must be plain names. Returns the stored path, or empty with `error` set.
    std::string Save(std::string_view bytes, std::string_view album, std::string_view fileName,
                     std::string& error) const;

    static bool IsPlainName(std::string_view name);

private:
    std::string _root;
};

} // namespace engine
