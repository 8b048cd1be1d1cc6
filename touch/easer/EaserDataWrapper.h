#pragma once

#include "touch/easer/EaserData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EaserCore
{

// The stored curve asset. On disk it is JSON, each curve written as a curve resource is:
//   {"current": -1, "data": {"eases": [{"name": "InSine",
//       "curve": {"keys": [{"t": 0, "v": 0, "in": 0, "out": 0}, ...], "preWrap": "Clamp", "postWrap": "Clamp"}}]}}
struct EaserDataWrapper
{
    EaserData data;
    int current = -1; // the authoring tool's cursor; not read at run time

    // Null when the text is not such a table. A bad entry keeps its place with an empty curve and adds one line
    // to `problems`, so every other entry still sits at the index of its value.
    static std::optional<EaserDataWrapper> Parse(std::string_view text, std::vector<std::string>& problems);
};

} // namespace EaserCore
