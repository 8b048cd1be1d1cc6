#pragma once

#include "touch/easer/EaserEaseObject.h"

#include <vector>

namespace EaserCore
{

// The curve table proper: entry i is the curve of EaserEase value i.
struct EaserData
{
    std::vector<EaserEaseObject> eases;
};

} // namespace EaserCore
