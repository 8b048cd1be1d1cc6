#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine
{
class Rigidbody2D;
}

class ObjectByEqualIntervalSorter;

// Live tuning of the hyper card: the drag of a train's body and the step of a row of objects, applied whenever
// they change.
class ShinkansenControllerHyper : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenControllerHyper, engine::Behaviour)
public:
    float speed = 0.0f; // becomes the body's linear drag
    float interval = 5.0f;
    engine::Ref<ObjectByEqualIntervalSorter> sorter;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    float curSpeed = 0.0f;
    float curInterval = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
