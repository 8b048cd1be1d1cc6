#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{

// Layer names and masks from the physics settings' layer table. A mask has bit n set for layer n.
class LayerMask
{
public:
    static constexpr int ALL = ~0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);

    static int NameToLayer(std::string_view name); // -1 for a name the table does not have
    static std::string LayerToName(int layer);     // empty for an unnamed or out-of-range layer
    // Unknown names are left out of the mask.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
