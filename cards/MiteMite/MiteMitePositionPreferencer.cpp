/*
 * Builds one puzzle when it starts. Start reads the level from the main controller, shuffles the
 * candidates, takes the first as the object to find and keeps the others as decoys. Instantiate
 * then makes the list for the level, mixes it and puts a tilted copy on each place of that level's
 * holder. The correct mark is set on the templates, so it must be settled before the copies are
 * made.
 */
#include "cards/MiteMite/MiteMitePositionPreferencer.h"

#include "cards/MiteMite/MiteMiteMain.h"
#include "cards/MiteMite/MiteMiteObject.h"
#include "cards/MiteMite/MiteMitePositionHolder.h"
#include "core/base/ListExtension.h"
#include "engine/assets/Asset.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <utility>

ENGINE_DEFINE_TYPE(MiteMitePositionPreferencer)

void MiteMitePositionPreferencer::Describe(engine::TypeBuilder<MiteMitePositionPreferencer>& type)
{
    type.Field("example", &MiteMitePositionPreferencer::example)
        .Field("objects", &MiteMitePositionPreferencer::objects)
        .Field("level", &MiteMitePositionPreferencer::level)
        .Operation("Instantiate", &MiteMitePositionPreferencer::Instantiate);
}

namespace
{
using Template = std::shared_ptr<engine::GameObject>;

// Every entry gets a fresh random key; the list is sorted by them.
void ShuffleByKeys(std::vector<Template>& list)
{
    // Keys are drawn once, before the sort, so the comparison gives the same answer throughout;
    // equal keys keep their earlier order.
    std::vector<std::pair<float, Template>> keyed;
    for (Template& entry : list)
        keyed.emplace_back(engine::Random::Value(), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (auto& [key, entry] : keyed)
        list.push_back(std::move(entry));
}

MiteMiteObject* MiteOf(const Template& object)
{
    return object ? object->GetComponent<MiteMiteObject>() : nullptr;
}
} // namespace

void MiteMitePositionPreferencer::Start()
{
    // Emptied here because Instantiate only appends to it.
    instanceObj.clear();
    main = MiteMiteMain::Instance;
    level = main ? main->CurLevel() : 1;
    // The templates are shared and may still carry a mark from an earlier puzzle, which would
    // leave two right answers.
    for (const Template& object : objects)
        if (MiteMiteObject* mite = MiteOf(object))
            mite->isCorrect = false;
    std::vector<Template> order = objects;
    ShuffleByKeys(order);
    if (order.empty() || !order.front())
    {
        engine::Log::Warning(GetGameObject().Path() + ": a puzzle without objects to find");
        return;
    }
    correctObj = order.front();
    if (example)
        if (const auto* renderer = correctObj->GetComponent<engine::SpriteRenderer>())
            example->sprite = renderer->sprite;
    if (MiteMiteObject* mite = MiteOf(correctObj))
        mite->isCorrect = true;
    // With a single candidate this is empty, and Instantiate places just the correct object.
    inCorrectObj.assign(order.begin() + 1, order.end());
    Instantiate();
}

int MiteMitePositionPreferencer::TiltBound(int direction, int curLevel, int maxLevel)
{
    // An odd direction takes the negative side. With 8 levels, level 1 gives 180 / 7 = 25 in whole
    // numbers, level 6 gives 90, and levels 7 and 8 both give 180.
    const int full = direction % 2 == 1 ? -FULL_TILT : FULL_TILT;
    // Past the last level there are no levels left to divide by.
    return curLevel >= maxLevel ? full : full / (maxLevel - curLevel);
}

int MiteMitePositionPreferencer::DrawTilt(int curLevel, int maxLevel)
{
    // The direction runs from 1 to 100, half of it odd, so both sides are equally likely. A bound
    // of 25 then yields 0 to 24 degrees, and -25 yields -24 to 0.
    const int bound = TiltBound(engine::Random::Range(1, TILT_DIRECTION_DRAWS), curLevel, maxLevel);
    // The negative side mirrors the positive one: 0 included, the bound left out.
    return bound >= 0 ? engine::Random::Range(0, bound) : -engine::Random::Range(0, -bound);
}

void MiteMitePositionPreferencer::Instantiate()
{
    std::vector<Template> list{correctObj};
    ShuffleByKeys(inCorrectObj);
    const int decoys = static_cast<int>(inCorrectObj.size());
    // Decoys are used once each before any is repeated: with 3 decoys at level 5, the last two
    // picks are random repeats.
    for (int i = 0; i < level && decoys > 0; ++i)
        list.push_back(inCorrectObj[static_cast<std::size_t>(i < decoys ? i : engine::Random::Range(0, decoys))]);
    std::swap(list[0], list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
    ListExtension::Shuffle(list, 0);

    MiteMiteMain* controller = main.Get();
    const int maxLevel = controller ? controller->maxLevel : level;
    const int curLevel = controller ? controller->CurLevel() : level;
    const MiteMitePositionHolder* holder = nullptr;
    // Levels count from 1 and holders from 0, so level 3 uses positionHolders[2].
    if (controller && level >= 1 && level <= static_cast<int>(controller->positionHolders.size()))
        holder = controller->positionHolders[static_cast<std::size_t>(level - 1)].Get();
    // The list is one longer than the level when there are decoys, so level 3 needs 4 places.
    // Checking before the loop means a short holder gets no copies at all, not a partial puzzle.
    if (!holder || holder->instancePositions.size() < list.size())
    {
        engine::Log::Warning(GetGameObject().Path() + ": too few places for level " + std::to_string(level));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (!list[i] || !holder->instancePositions[i])
            continue;
        engine::GameObject& copy = engine::Instantiate(*list[i]);
        const float pull = engine::Random::Range(MIN_PULL, MAX_PULL);
        copy.GetTransform().SetPosition(holder->instancePositions[i]->Position() * pull);
        const float tilt = static_cast<float>(DrawTilt(curLevel, maxLevel));
        copy.GetTransform().SetRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0.0f, 0.0f, 1.0f)));
        copy.GetTransform().SetParent(&GetTransform(), true);
        instanceObj.emplace_back(&copy);
    }
}
