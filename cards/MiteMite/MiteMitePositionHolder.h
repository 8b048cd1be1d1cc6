#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <vector>

namespace engine
{
class Transform;
}

// The places of one level's objects: its children, in child order, written in the scene.
class MiteMitePositionHolder : public engine::Behaviour
{
    ENGINE_TYPE(MiteMitePositionHolder, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Transform>> instancePositions;
};
