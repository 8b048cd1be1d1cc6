#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine
{
class Rigidbody2D;
class Transform;
} // namespace engine

// One set of alternative bodies, shown one at a time in swap order, or all at once in another set's places.
class SballObjectContainerHyper : public engine::Behaviour
{
    ENGINE_TYPE(SballObjectContainerHyper, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Rigidbody2D>> rigidbodies; // in swap order
    int curIndex = 0;

    // Every body hidden, then the first shown; once, however often it is asked.
    void Init();
    void Disable();
    void NextObject(const engine::Transform& place, glm::vec2 velocity);
    void Active(const engine::Transform& place, int index, glm::vec2 velocity);
    void Active(std::span<engine::Transform* const> places);
    std::vector<engine::Transform*> GetTransforms() const;
    void Stop() {}

protected:
    void Start() override { Init(); }

private:
    bool _initialised = false;
};
