#pragma once

#include <fstream>
#include <sstream>
#include <string>

// Every byte of a file, or nothing when it cannot be read.
inline std::string FileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
