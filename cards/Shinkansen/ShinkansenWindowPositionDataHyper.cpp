/*
 * Handles a car's placement markers from layout to start: Reset collects them into the list, and
 * Start hides and destroys them. The seats in windowHypers are kept apart and touched by neither.
 */
#include "cards/Shinkansen/ShinkansenWindowPositionDataHyper.h"

#include "cards/Shinkansen/ShinkansenWindowHyper.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(ShinkansenWindowPositionDataHyper)

void ShinkansenWindowPositionDataHyper::Describe(engine::TypeBuilder<ShinkansenWindowPositionDataHyper>& type)
{
    type.Field("windowHypers", &ShinkansenWindowPositionDataHyper::windowHypers)
        .Field("windows", &ShinkansenWindowPositionDataHyper::windows)
        .Operation("Reset", &ShinkansenWindowPositionDataHyper::Reset);
}

void ShinkansenWindowPositionDataHyper::Start()
{
    for (const auto& marker : windows)
    {
        engine::GameObject* object = marker.Get();
        if (!object)
            continue;
        // Destruction waits for the frame's end; the marker must not be seen in this frame's picture.
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
            sprite->SetEnabled(false);
        // The list is not emptied, so GetWindows still returns one entry for each marker
        // afterwards.
        engine::Destroy(*object);
    }
}

void ShinkansenWindowPositionDataHyper::Reset()
{
    // Emptying the list first lets Reset run again without doubling the markers.
    windows.clear();
    const engine::GameObject& car = GetGameObject();
    for (std::size_t i = 0; i < car.ChildCount(); ++i)
    {
        const engine::GameObject* group = car.Child(i);
        // Only direct children are searched, so a group nested deeper is not found; several groups
        // add their markers in child order.
        if (!group || group->Name() != "windowPositions")
            continue;
        for (std::size_t j = 0; j < group->ChildCount(); ++j)
            windows.emplace_back(group->Child(j));
    }
}
