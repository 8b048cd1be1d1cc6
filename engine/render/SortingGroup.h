#pragma once

#include "engine/object/Behaviour.h"

#include <string>

namespace engine
{

// Sorts every renderer below its object as one unit by the group's layer and order; inside the group the
// renderers keep their own order.
class SortingGroup final : public Behaviour
{
    ENGINE_TYPE(SortingGroup, Behaviour)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The nearest enabled group on the object or above it; null when there is none.
    static const SortingGroup* Enclosing(const GameObject& object);
};

} // namespace engine
