/*
 * Draws a line through a list of points by copying their positions into a line renderer every
 * frame. Start finds the renderer and sizes it from vertList, and Update then fills the vertices.
 */
#include "cards/Magic/MagicRibbon.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/LineRenderer.h"

ENGINE_DEFINE_TYPE(MagicRibbon)

void MagicRibbon::Describe(engine::TypeBuilder<MagicRibbon>& type)
{
    type.Field("vertList", &MagicRibbon::vertList);
}

// The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
glm::vec2 MagicRibbon::CalcPoint(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t)
{
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

void MagicRibbon::Start()
{
    line = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* renderer = line.Get())
        renderer->SetPositionCount(static_cast<int>(vertList.size()));
}

void MagicRibbon::Update()
{
    engine::LineRenderer* renderer = line.Get();
    if (!renderer)
        return;
    // Both counts bound the loop because the line is sized once, in Start. An empty reference
    // leaves its vertex where it was.
    for (std::size_t i = 0; i < vertList.size() && static_cast<int>(i) < renderer->PositionCount(); ++i)
        if (const engine::Transform* point = vertList[i].Get())
            renderer->SetPosition(static_cast<int>(i), point->Position());
}
