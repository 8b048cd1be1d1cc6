/*
 * Sets out a row once at start, and again when Sorter() is called after the list or interval has
 * changed.
 */
#include "cards/Shinkansen/ObjectByEqualIntervalSorter.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ObjectByEqualIntervalSorter)

void ObjectByEqualIntervalSorter::Describe(engine::TypeBuilder<ObjectByEqualIntervalSorter>& type)
{
    type.Field("objects", &ObjectByEqualIntervalSorter::objects)
        .Field("interval", &ObjectByEqualIntervalSorter::interval)
        .Operation("Sorter", &ObjectByEqualIntervalSorter::Sorter);
}

void ObjectByEqualIntervalSorter::Start()
{
    if (!objects.empty())
        Sorter();
}

void ObjectByEqualIntervalSorter::Sorter()
{
    // A local height, copied into each object's own parent space; z is set to 0 and any earlier
    // depth is lost.
    const float height = GetTransform().LocalPosition().y;
    for (const auto& entry : objects)
    {
        // A missing entry still takes its step, so the others keep their places in the row.
        if (engine::GameObject* object = entry.Get())
            object->GetTransform().SetLocalPosition({curX, height, 0.0f});
        curX += interval;
    }
    // Back to zero, or a second call would continue the row: three objects at interval 2 sit at 0,
    // 2 and 4, and the next layout would start at 6.
    curX = 0.0f;
}
