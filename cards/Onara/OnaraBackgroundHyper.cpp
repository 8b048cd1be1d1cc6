/*
 * Places the background from the flight's current height in every update, looking up the flight's
 * main object until one is found and doing nothing before that.
 */
#include "cards/Onara/OnaraBackgroundHyper.h"

#include "cards/Onara/OnaraMainHyper.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraBackgroundHyper)

void OnaraBackgroundHyper::Describe(engine::TypeBuilder<OnaraBackgroundHyper>& type)
{
    type.Field("posDiffRate", &OnaraBackgroundHyper::posDiffRate);
}

void OnaraBackgroundHyper::Update()
{
    if (!_main)
        _main = engine::FindObjectOfType<OnaraMainHyper>();
    const OnaraMainHyper* main = _main.Get();
    if (!main)
        return;
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // The position is computed afresh from the height, so no error builds up over frames. At the
    // default rate of 0.01, a height of 500 gives y = -5; x and z are kept.
    position.y = -main->CurPos() * posDiffRate;
    transform.SetPosition(position);
}
