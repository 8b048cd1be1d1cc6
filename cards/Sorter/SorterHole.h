#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class SorterBase;

namespace engine
{
class PointEffector2D;
}

// A hole of a board: its effector pulls every body in reach, and its own piece drops in once near its centre.
class SorterHole : public engine::Behaviour
{
    ENGINE_TYPE(SorterHole, engine::Behaviour)
public:
    static constexpr float FIT_DISTANCE = 0.1f;

    bool Fitting = false;
    engine::Ref<engine::GameObject> Targetpiece;
    float defmag = 0.0f; // the effector's magnitude while the hole is empty

    // The board shown when first asked.
    SorterBase* Base();
    engine::PointEffector2D* pe();

    void Initialize();
    void DistanceCheck();

protected:
    void Update() override;

private:
    engine::Ref<SorterBase> _Base;
    engine::Ref<engine::PointEffector2D> _pe;
};
