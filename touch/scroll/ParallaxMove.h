#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec3.hpp>

// Moves its object by a share of another object's movement: scenery far behind follows a scrolled view slowly.
class ParallaxMove : public engine::Behaviour
{
    ENGINE_TYPE(ParallaxMove, engine::Behaviour)
public:
    float moveRate = 1.0f;
    engine::Ref<engine::Transform> moveTgt;
    glm::vec3 prevTgtPos{0.0f};
    bool isActive = true;

    // Switching on takes the target's position afresh, so that what it moved meanwhile is not caught up at once.
    void Activate(bool b);

protected:
    void Start() override;
    void Update() override;

private:
    bool _synced = false; // prevTgtPos holds a position of the current moveTgt
    bool _warned = false;
};
