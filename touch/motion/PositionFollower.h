#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec3.hpp>

// Keeps its object at a fixed offset from another one.
class PositionFollower : public engine::Behaviour
{
    ENGINE_TYPE(PositionFollower, engine::Behaviour)
public:
    engine::Ref<engine::Transform> followObj;
    glm::vec3 diff{0.0f};
    bool keepDiff = false; // the offset is the one found just before the first frame

protected:
    void Start() override;
    void Update() override;

private:
    bool _warned = false;
};
