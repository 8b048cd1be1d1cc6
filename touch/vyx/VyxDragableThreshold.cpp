/*
 * Holds back the base class's drag on each physics step until the grab distance passes the
 * threshold, then lets it run until the touch ends.
 */
#include "touch/vyx/VyxDragableThreshold.h"

#include "engine/object/TypeBuilder.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(VyxDragableThreshold)

void VyxDragableThreshold::Describe(engine::TypeBuilder<VyxDragableThreshold>& type)
{
    type.Field("thresholdDistance", &VyxDragableThreshold::thresholdDistance);
}

void VyxDragableThreshold::OnTouchEnd(engine::PointerEventData& e)
{
    VyxDragable::OnTouchEnd(e);
    thresholdOver = false;
}

void VyxDragableThreshold::FixedUpdate()
{
    if (!IsGrabbed())
        return;
    if (!thresholdOver)
    {
        // A distance equal to the threshold still waits, so with 0 any movement starts the drag.
        if (glm::length(CalcDistance()) <= thresholdDistance)
            return;
        thresholdOver = true;
    }
    DragUpdate();
}
