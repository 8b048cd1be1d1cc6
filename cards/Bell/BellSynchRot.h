#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine
{
class Transform;
}

// Keeps its object turned as the target is.
class BellSynchRot : public engine::Behaviour
{
    ENGINE_TYPE(BellSynchRot, engine::Behaviour)
public:
    engine::Ref<engine::Transform> target;

protected:
    void Update() override;
};
