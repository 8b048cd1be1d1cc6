#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What an animation can drive and call: fields of several types and bindable operations that count.
class Puppet : public engine::Behaviour
{
    ENGINE_TYPE(Puppet, engine::Behaviour)
public:
    float t = 0.0f;
    engine::Color color;
    glm::vec2 offset{0.0f};
    std::string label = "none";

    int pings = 0;
    std::vector<int> hits;
    std::vector<std::string> said;
    int exits = 0; // counted by the probe behaviour
    int enters = 0;

    void Ping() { ++pings; }
    void Hit(int strength) { hits.push_back(strength); }
    void Say(std::string text) { said.push_back(std::move(text)); }

    // Run from the component's own per-frame and late steps.
    std::function<void(Puppet&)> onUpdate;
    std::function<void(Puppet&)> onLateUpdate;

protected:
    void Update() override
    {
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override
    {
        if (onLateUpdate)
            onLateUpdate(*this);
    }
};

// Counts enters and exits of its state on the nearest Puppet up the animated object's hierarchy.
class ProbeBehaviour : public engine::StateMachineBehaviour
{
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

// Gives the animator another controller when its state is left, as a reveal that hands over might.
class SwapBehaviour : public engine::StateMachineBehaviour
{
public:
    static std::shared_ptr<engine::AnimatorController>& Next();
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};
