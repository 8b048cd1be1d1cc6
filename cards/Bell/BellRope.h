#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine
{
class LineRenderer;
class Transform;
} // namespace engine

// Draws the rope between two points with its object's line renderer, every frame.
class BellRope : public engine::Behaviour
{
    ENGINE_TYPE(BellRope, engine::Behaviour)
public:
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::LineRenderer> _line;
};
