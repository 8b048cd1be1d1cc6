#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

// Lays a row of objects out at equal steps: object i at local x = i * interval, at this object's own local height.
class ObjectByEqualIntervalSorter : public engine::Behaviour
{
    ENGINE_TYPE(ObjectByEqualIntervalSorter, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    float interval = 1.0f;
    float curX = 0.0f; // 0 between layouts

    void Sorter();

protected:
    void Start() override;
};
