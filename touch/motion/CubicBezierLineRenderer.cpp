/*
 * Samples a cubic curve from four scene points each frame and passes the vertices to a line
 * renderer. Update first refreshes the cached points through GetVertPosition, and RenderLine works
 * from those copies alone. Both are virtual, so a subclass can supply the points or use the curve
 * differently while keeping this order.
 */
#include "touch/motion/CubicBezierLineRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <utility>

ENGINE_DEFINE_TYPE(CubicBezierLineRenderer)

void CubicBezierLineRenderer::Describe(engine::TypeBuilder<CubicBezierLineRenderer>& type)
{
    type.Field("sPosObj", &CubicBezierLineRenderer::sPosObj)
        .Field("ePosObj", &CubicBezierLineRenderer::ePosObj)
        .Field("subVert1", &CubicBezierLineRenderer::subVert1)
        .Field("subVert2", &CubicBezierLineRenderer::subVert2)
        .Field("LineVertNum", &CubicBezierLineRenderer::LineVertNum);
}

void CubicBezierLineRenderer::Awake()
{
    line = GetComponent<engine::LineRenderer>();
    if (!line)
    {
        engine::Log::Warning("CubicBezierLineRenderer: " + GetGameObject().Path() +
                             " has no line renderer; it keeps the curve's points only");
        return;
    }
    // A negative LineVertNum is treated as zero, here and in RenderLine.
    line->SetPositionCount(std::max(0, LineVertNum));
}

void CubicBezierLineRenderer::Update()
{
    if (!GetVertPosition())
    {
        // exchange returns the old flag, so the warning appears once per gap; a successful read
        // re-arms it. Meanwhile the renderer keeps the last curve it was given.
        if (!std::exchange(_warned, true))
            engine::Log::Warning("CubicBezierLineRenderer: " + GetGameObject().Path() +
                                 " needs sPosObj, ePosObj, subVert1 and subVert2");
        return;
    }
    _warned = false;
    RenderLine();
}

bool CubicBezierLineRenderer::GetVertPosition()
{
    if (!sPosObj || !ePosObj || !subVert1 || !subVert2)
        return false;
    sPos = sPosObj->Position();
    ePos = ePosObj->Position();
    v1Pos = subVert1->Position();
    v2Pos = subVert2->Position();
    return true;
}

void CubicBezierLineRenderer::RenderLine()
{
    const int count = std::max(0, LineVertNum);
    vertList.clear();
    for (int i = 0; i < count; ++i)
    {
        // Dividing by count, not count - 1, makes 50 vertices run from t = 0 to 0.98.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float u = 1.0f - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const glm::vec3 p = u * u * u * sPos + 3.0f * t * u * u * v1Pos + 3.0f * t * t * u * v2Pos + t * t * t * ePos;
        // The curve is flattened onto z = 0 whatever the depth of the points.
        vertList.emplace_back(p.x, p.y, 0.0f);
    }
    if (engine::LineRenderer* renderer = line.Get())
        renderer->positions = vertList;
}
