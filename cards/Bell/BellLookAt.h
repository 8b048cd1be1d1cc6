#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine
{
class Transform;
}

// Turns its object about z to point at the target, `offset` degrees further.
class BellLookAt : public engine::Behaviour
{
    ENGINE_TYPE(BellLookAt, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;
    float offset = 0.0f; // degrees

protected:
    void Update() override;
};
