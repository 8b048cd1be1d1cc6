#pragma once

#include <string>

namespace engine
{

// A text or data file of the assets, as read.
struct TextAsset
{
    std::string name;
    std::string text;
};

} // namespace engine
