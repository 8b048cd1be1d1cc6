#pragma once

#include "engine/object/Ref.h"

#include <algorithm>
#include <vector>

// The upkeep of a card's list of droppings, oldest first, shared by both editions of the toilet; T has
// DestroyUnko().
template <typename T>
class ToiletUnkoList
{
public:
    ToiletUnkoList() = delete;

    // Appends the dropping, then destroys the oldest ones past `maxNum`.
    static void Add(std::vector<engine::Ref<T>>& list, T* unko, int maxNum)
    {
        if (!unko)
            return;
        // A dropping destroyed some other way leaves an empty entry that must not count against the limit.
        std::erase_if(list, [](const engine::Ref<T>& entry) { return !entry; });
        list.emplace_back(unko);
        while (static_cast<int>(list.size()) > std::max(maxNum, 0))
        {
            T* oldest = list.front().Get();
            list.erase(list.begin());
            oldest->DestroyUnko();
        }
    }

    static void Remove(std::vector<engine::Ref<T>>& list, const T* unko)
    {
        std::erase_if(list, [unko](const engine::Ref<T>& entry) { return entry.Get() == unko; });
    }
};
