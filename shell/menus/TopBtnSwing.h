#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

// A button that swings like a pendulum about its z axis when kicked and comes back to rest upright.
class TopBtnSwing : public engine::Behaviour
{
    ENGINE_TYPE(TopBtnSwing, engine::Behaviour)
public:
    static constexpr float SPRING = 0.1f;
    static constexpr float DAMPING = 0.95f;
    static constexpr float KICK = 2.0f;
    static constexpr float REST = 0.01f;

    engine::Ref<engine::Transform> tgt;
    float rotateSpeed = 0.0f; // degrees per frame

    void AddAnglerForce();

    // One frame of the damped swing of `target`, shared with the other swinging buttons.
    static void Swing(engine::Transform& target, float& speed);
    // +KICK or -KICK, each with probability one half.
    static float KickDraw();

protected:
    void Update() override;
};
