#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <vector>

// The island under the ship: the mascot eats its fish and is full after the third.
class ShipIsland : public engine::Behaviour
{
    ENGINE_TYPE(ShipIsland, engine::Behaviour)
public:
    static constexpr int FULL_AFTER = 3;

    int fishCount = 0;
    std::vector<engine::Ref<engine::GameObject>> fishes;
    engine::Ref<ActiveObjectSelector> mofliAOS; // 0 hungry, 1 full

    void Setup();
    void EatFish();
};
