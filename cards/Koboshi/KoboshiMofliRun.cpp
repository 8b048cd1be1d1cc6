/*
 * Moves its object along x by awaySpeed times the frame's length; at the default 4 units per
 * second, three seconds carry it 12 units.
 */
#include "cards/Koboshi/KoboshiMofliRun.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(KoboshiMofliRun)

void KoboshiMofliRun::Describe(engine::TypeBuilder<KoboshiMofliRun>& type)
{
    type.Field("awaySpeed", &KoboshiMofliRun::awaySpeed);
}

void KoboshiMofliRun::Update()
{
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position.x += awaySpeed * engine::Time::deltaTime();
    transform.SetPosition(position);
}
