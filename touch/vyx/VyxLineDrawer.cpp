/*
 * Records the finger's world path in a line renderer: a press starts it with one vertex, long
 * enough moves append to it and the release empties it.
 */
#include "touch/vyx/VyxLineDrawer.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(VyxLineDrawer)

void VyxLineDrawer::Describe(engine::TypeBuilder<VyxLineDrawer>&) {}

void VyxLineDrawer::Start()
{
    line.Reset(GetComponentInChildren<engine::LineRenderer>());
}

void VyxLineDrawer::OnTouchBegan(engine::PointerEventData& eventData)
{
    engine::LineRenderer* renderer = line.Get();
    if (!renderer)
        return;
    curIndex = 0;
    prevPos = VyxExtendMethod::GetWorldPosition(&eventData);
    renderer->SetPositionCount(1);
    renderer->SetPosition(0, prevPos);
}

void VyxLineDrawer::OnTouchMove(engine::PointerEventData& eventData)
{
    engine::LineRenderer* renderer = line.Get();
    if (!renderer)
        return;
    const glm::vec3 position = VyxExtendMethod::GetWorldPosition(&eventData);
    // prevPos is the last vertex, not the last pointer position, so slow movement adds up: two
    // moves of 0.06 in one direction add a vertex at the second when vertDistance is 0.1.
    if (glm::distance(prevPos, position) <= vertDistance)
        return;
    ++curIndex;
    // The count grows first so that curIndex is a valid slot; while drawing it stays one above
    // curIndex.
    renderer->SetPositionCount(curIndex + 1);
    renderer->SetPosition(curIndex, position);
    prevPos = position;
}

void VyxLineDrawer::OnTouchEnd(engine::PointerEventData&)
{
    if (engine::LineRenderer* renderer = line.Get())
        renderer->SetPositionCount(0);
}
