/*
 * Compares two world positions every frame and turns the result into enter, stay and leave events.
 * isClosing remembers the previous answer, so a frame raises one event at most.
 */
#include "touch/motion/ObjectDistanceChecker.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <glm/geometric.hpp>

#include <utility>

ENGINE_DEFINE_TYPE(ObjectDistanceChecker)

void ObjectDistanceChecker::Describe(engine::TypeBuilder<ObjectDistanceChecker>& type)
{
    type.Field("obj_A", &ObjectDistanceChecker::obj_A)
        .Field("obj_B", &ObjectDistanceChecker::obj_B)
        .Field("onClosing", &ObjectDistanceChecker::onClosing)
        .Field("onClosed", &ObjectDistanceChecker::onClosed)
        .Field("onLeaved", &ObjectDistanceChecker::onLeaved)
        .Field("closeDistance", &ObjectDistanceChecker::closeDistance);
}

void ObjectDistanceChecker::Update()
{
    // With an object missing, isClosing is left as it was and no event is raised.
    if (!obj_A || !obj_B)
    {
        if (!std::exchange(_warned, true))
            engine::Log::Warning("ObjectDistanceChecker: " + GetGameObject().Path() + " needs obj_A and obj_B");
        return;
    }
    _warned = false;
    const float d = glm::distance(obj_A->GetTransform().Position(), obj_B->GetTransform().Position());
    // The limit itself counts as within, and depth is part of the distance.
    const bool within = d <= closeDistance;
    if (!isClosing && within)
    {
        // The flag changes before the event, so a handler that calls IsClosing gets the new
        // answer.
        isClosing = true;
        onClosed.Invoke();
    }
    else if (isClosing && !within)
    {
        isClosing = false;
        onLeaved.Invoke();
    }
    else if (isClosing)
        onClosing.Invoke();
}
