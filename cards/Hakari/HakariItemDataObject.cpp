#include "cards/Hakari/HakariItemDataObject.h"

#include "core/base/ListExtension.h"
#include "engine/assets/DataAsset.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

void HakariItemDataObject::DescribeRecord(engine::RecordBuilder<HakariItemDataObject>& record)
{
    record.Field("itemArray", &HakariItemDataObject::itemArray)
        .Field("shuffleIndexList", &HakariItemDataObject::shuffleIndexList)
        .Field("current", &HakariItemDataObject::current);
}

void HakariItemDataObject::Shuffle()
{
    shuffleIndexList.clear();
    for (std::size_t i = 0; i < itemArray.size(); ++i)
        shuffleIndexList.push_back(static_cast<int>(i));
    ListExtension::Shuffle(shuffleIndexList, SHUFFLE_SWAPS);
    current = 0;
}

std::shared_ptr<engine::GameObject> HakariItemDataObject::GetRandom()
{
    if (itemArray.empty())
        return nullptr;
    if (shuffleIndexList.size() != itemArray.size())
        Shuffle();
    if (current < 0 || current >= static_cast<int>(shuffleIndexList.size()))
        current = 0;
    const int index = shuffleIndexList[static_cast<std::size_t>(current)];
    current = (current + 1) % static_cast<int>(shuffleIndexList.size());
    return itemArray[static_cast<std::size_t>(index)];
}

namespace engine
{
// Every emitter naming the same path shares one order, so one record lives per path while anything holds it; the
// data loader alone would make a fresh record, with its own shuffle, for each field that names it.
template <>
std::shared_ptr<HakariItemDataObject> LoadAsset<HakariItemDataObject>(std::string_view path, std::string& error)
{
    static std::map<std::string, std::weak_ptr<HakariItemDataObject>, std::less<>> live;
    std::string key(path);
    if (constexpr std::string_view EXTENSION = ".json"; key.ends_with(EXTENSION))
        key.resize(key.size() - EXTENSION.size());
    if (const auto it = live.find(key); it != live.end())
        if (auto shared = it->second.lock())
            return shared;
    auto loaded = LoadDataAsset<HakariItemDataObject>(path, error);
    if (!loaded)
        return nullptr;
    loaded->Shuffle();
    live[key] = loaded;
    return loaded;
}
} // namespace engine
