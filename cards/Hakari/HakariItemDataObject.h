#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
}

// The food templates and the shuffled order in which every emitter naming this asset draws them.
struct HakariItemDataObject
{
    static constexpr int SHUFFLE_SWAPS = 100;

    std::vector<std::shared_ptr<engine::GameObject>> itemArray;
    std::vector<int> shuffleIndexList; // a shuffled order of the indices of itemArray
    int current = 0;                   // the next place in that order

    // A new order of all the templates, from its start.
    void Shuffle();
    // The template at the current place of the order, which then moves on and wraps; none without templates.
    std::shared_ptr<engine::GameObject> GetRandom();

    static void DescribeRecord(engine::RecordBuilder<HakariItemDataObject>& record);
};

namespace engine
{
template <>
inline constexpr bool IS_ASSET<HakariItemDataObject> = true;
} // namespace engine
