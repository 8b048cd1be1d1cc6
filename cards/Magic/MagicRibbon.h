#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{
class LineRenderer;
class Transform;
} // namespace engine

// The ribbon trailing from the wand: a line through its points, redrawn where they are every frame.
class MagicRibbon : public engine::Behaviour
{
    ENGINE_TYPE(MagicRibbon, engine::Behaviour)
public:
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Ref<engine::Transform>> vertList;

    // The cubic Bezier point at t of the control points p0 to p3.
    static glm::vec2 CalcPoint(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t);

protected:
    void Start() override;
    void Update() override;
};
