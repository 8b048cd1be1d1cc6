/*
 * Swings its target with the step shared from TopBtnSwing, adding random kicks to rotateSpeed
 * beforehand so that a kick already shows in the same frame.
 */
#include "shell/menus/InfoBtnSwing.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "shell/menus/TopBtnSwing.h"

ENGINE_DEFINE_TYPE(InfoBtnSwing)

void InfoBtnSwing::Describe(engine::TypeBuilder<InfoBtnSwing>& type)
{
    type.Field("tgt", &InfoBtnSwing::tgt)
        .Field("rotateSpeed", &InfoBtnSwing::rotateSpeed)
        .Operation("AddAnglerForce", &InfoBtnSwing::AddAnglerForce);
}

void InfoBtnSwing::AddAnglerForce()
{
    rotateSpeed += TopBtnSwing::KickDraw();
}

void InfoBtnSwing::Update()
{
    // The draw is made per frame, not per second: about 1.5 frames in 100 kick, or roughly one a
    // second at 60 frames.
    if (engine::Random::Value() > SELF_KICK_DRAW)
        AddAnglerForce();
    if (engine::Transform* target = tgt.Get())
        TopBtnSwing::Swing(*target, rotateSpeed);
}
