/*
 * Turns the object about z every frame so that its x axis points at the target, plus offset
 * degrees.
 */
#include "cards/Bell/BellLookAt.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/trigonometric.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(BellLookAt)

void BellLookAt::Describe(engine::TypeBuilder<BellLookAt>& type)
{
    type.Field("target", &BellLookAt::target).Field("offset", &BellLookAt::offset);
}

void BellLookAt::Update()
{
    const engine::Transform* aim = target.Get();
    if (!aim)
        return;
    const glm::vec3 to = aim->Position() - GetTransform().Position();
    // A target 3 right and 3 up gives 45 degrees; an offset of -90 makes that -45.
    GetTransform().SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(to.y, to.x)) + offset});
}
