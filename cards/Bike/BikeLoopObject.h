#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class BikeMain;

// A piece of scenery sliding past at its share of the bicycle's speed, wrapping round between x = -20 and 20.
class BikeLoopObject : public VyxBehaviour
{
    ENGINE_TYPE(BikeLoopObject, VyxBehaviour)
public:
    static constexpr float MIN_POS = -20.0f;
    static constexpr float MAX_POS = 20.0f;

    engine::Ref<BikeMain> main;
    float moveRate = 1.0f;

protected:
    void Start() override;
    void Update() override;
};
