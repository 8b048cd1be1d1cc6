/*
 * Translates between layer names and indices by searching the current physics settings on each
 * call, and builds masks from names.
 */
#include "engine/physics2d/LayerMask.h"

#include "engine/physics2d/PhysicsSettings.h"

namespace engine
{

int LayerMask::NameToLayer(std::string_view name)
{
    const auto& names = PhysicsSettings::Current().layerNames;
    // The lowest index wins if a name occurs twice. An empty name is refused, as it would match an
    // unnamed layer.
    for (int i = 0; i < PhysicsSettings::LAYER_COUNT; ++i)
        if (!name.empty() && names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= PhysicsSettings::LAYER_COUNT)
        return {};
    return PhysicsSettings::Current().layerNames[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    // Names at layers 3 and 5 give 8 | 32 = 40. Unsigned bits keep the shift clear of the sign
    // bit.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace engine
