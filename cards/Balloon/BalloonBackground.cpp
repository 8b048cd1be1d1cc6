/*
 * Places the object each frame from BalloonMain's altitude.
 */
#include "cards/Balloon/BalloonBackground.h"

#include "cards/Balloon/BalloonMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BalloonBackground)

void BalloonBackground::Describe(engine::TypeBuilder<BalloonBackground>& type)
{
    type.Field("posDiffRate", &BalloonBackground::posDiffRate);
}

void BalloonBackground::Update()
{
    // The search repeats each frame until a BalloonMain is found, then the reference is reused.
    if (!_main)
        _main = engine::FindObjectOfType<BalloonMain>();
    if (!_main)
        return;
    glm::vec3 position = GetTransform().Position();
    // Computed from the altitude itself, so no error builds up: a rate of 0.1 at altitude 50 gives
    // y = -5. x and z are kept.
    position.y = posDiffRate * -_main->curPos();
    GetTransform().SetPosition(position);
}
