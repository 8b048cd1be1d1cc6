#pragma once

#include "engine/assets/Curve.h"

#include <string>

namespace EaserCore
{

// One entry of the curve table: the curve of one EaserEase value, named for whoever edits the table.
struct EaserEaseObject
{
    std::string name;
    engine::Curve curve = engine::Curve::EaseInOut01();
};

} // namespace EaserCore
