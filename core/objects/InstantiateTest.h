#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// A developer's aid: each press of the space key makes another copy of an object.
class InstantiateTest : public engine::Behaviour
{
    ENGINE_TYPE(InstantiateTest, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> mask;

protected:
    void Update() override;
};
