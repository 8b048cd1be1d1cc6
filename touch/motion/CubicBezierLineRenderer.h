#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

#include <glm/vec3.hpp>

#include <vector>

// Draws a cubic Bezier curve through its line renderer from `sPosObj` to `ePosObj`, bent by two control
// objects, every frame, so that the curve follows them as they move.
class CubicBezierLineRenderer : public engine::Behaviour
{
    ENGINE_TYPE(CubicBezierLineRenderer, engine::Behaviour)
public:
    engine::Ref<engine::LineRenderer> line; // the one on this object
    engine::Ref<engine::Transform> sPosObj;
    engine::Ref<engine::Transform> ePosObj;
    engine::Ref<engine::Transform> subVert1;
    engine::Ref<engine::Transform> subVert2;
    glm::vec3 sPos{0.0f};
    glm::vec3 ePos{0.0f};
    glm::vec3 v1Pos{0.0f};
    glm::vec3 v2Pos{0.0f};
    int LineVertNum = 50; // the last vertex stops one step short of the end point
    std::vector<glm::vec3> vertList;

protected:
    void Awake() override;
    void Update() override;

    // Reads the four points; false while one of them is missing.
    virtual bool GetVertPosition();
    virtual void RenderLine();

private:
    bool _warned = false;
};
