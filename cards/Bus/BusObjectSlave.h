#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class BusObjectRoot;

// A parallax layer: moves at speedRate times its root layer's speed.
class BusObjectSlave : public engine::Behaviour
{
    ENGINE_TYPE(BusObjectSlave, engine::Behaviour)
public:
    engine::Ref<BusObjectRoot> root;
    float speedRate = 0.0f;

protected:
    void Update() override;
};
